#include "window/widgets/PhoneBookTable.h"

#include "phonebook/PhoneBookModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace {

// A plain line edit per cell that hands every keystroke to the list.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (index.column() == PhoneBookModel::NameColumn) {
            // "=" ends the name in the list's lines.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^=]*")), edit));
        }
        auto *self = const_cast<CellDelegate *>(this);
        connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Only a text the list changed by itself (a mirror box's filter) is
        // put back, so the caret stays where the user types.
        auto *edit = qobject_cast<QLineEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (edit && edit->text() != text)
            edit->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
    }
};

} // namespace

PhoneBookTable::PhoneBookTable(QWidget *parent) : QTableView(parent), m_model(new PhoneBookModel(this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
}

int PhoneBookTable::currentRowNumber() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void PhoneBookTable::setCurrentRowNumber(int row)
{
    if (row == currentRowNumber() || row < 1 || row > m_model->rowCount())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(row - 1, column));
}

void PhoneBookTable::setRefusedColour(bool refused)
{
    if (refused == m_refused)
        return;
    m_refused = refused;
    // The window is styled by style sheets, which a palette cannot override.
    const QWidget *page = parentWidget() ? parentWidget() : this;
    setStyleSheet(refused ? QStringLiteral("PhoneBookTable { background-color: %1; }")
                                .arg(page->palette().color(QPalette::Window).name())
                          : QString());
}

void PhoneBookTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The list learns the new row before the cell left behind is committed,
    // so that commit is checked on the row the user moved to, as the grid shows.
    if (current.isValid() && !m_model->changing())
        emit currentRowMoved(current.row() + 1);
    QTableView::currentChanged(current, previous);
}

void PhoneBookTable::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        emit insertRowRequested();
        return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        emit deleteRowRequested();
        return;
    }
    if (event->key() == Qt::Key_Down && modifiers == Qt::NoModifier) {
        const int row = currentRowNumber();
        if (row == m_model->rowCount() && !m_model->isBlank(row)) {
            emit appendRowRequested();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}
