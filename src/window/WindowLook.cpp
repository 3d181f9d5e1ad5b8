#include "window/WindowLook.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace {

// The face the forms were laid out for, as MainWindow.ui names it.
QFont designFont()
{
    return QFont(QStringLiteral("MS Sans Serif"), 8);
}

} // namespace

void installWindowLook()
{
    // One style everywhere, so indicators and button frames take the room the
    // captions were fitted to, whatever the desktop's own style is.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Liberation Sans has Arial's metrics, which fit the forms far better than
    // the wider default faces of Linux desktops.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
    // The face goes to the whole application, not just to the main window's
    // form: under a style sheet (the main tab set has one) Qt does not pass
    // the window's font on to the pages added later, which would fall back
    // to the desktop's face.
    QApplication::setFont(designFont());
}
