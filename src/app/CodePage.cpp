/*
 * Converts between the tool's 8-bit files and QString through one named code page. The constructor
 * settles the name: a blank name or a Latin-1 alias keeps the built-in Latin-1 path, a name Qt can
 * encode with switches to Qt's converters, and any other name falls back to the default with
 * isKnown() false. Each later call builds its own stateless converter from that name, so no call
 * carries state into the next.
 */
#include "app/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool isLatin1(const QString &name)
{
    // Compares by encoding rather than by spelling, so any alias Qt maps to Latin-1 also takes the
    // built-in path.
    return QStringConverter::encodingForName(name.toLatin1().constData()) == QStringConverter::Latin1;
}

} // namespace

CodePage::CodePage(const QString &name) : m_name(name.trimmed())
{
    if (m_name.isEmpty() || isLatin1(m_name)) {
        m_name = m_name.isEmpty() ? DefaultName : m_name;
        return;
    }
    // Code pages beyond Latin-1 come from the converters Qt is built with.
    m_known = QStringEncoder(m_name.toLatin1().constData()).isValid();
    if (m_known)
        m_latin1 = false;
    else
        m_name = DefaultName;
}

QString CodePage::decode(const QByteArray &bytes) const
{
    if (m_latin1)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(m_name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray CodePage::encode(const QString &text) const
{
    if (m_latin1)
        return text.toLatin1();
    QStringEncoder encoder(m_name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

bool CodePage::holds(QChar c) const
{
    if (m_latin1)
        return c.unicode() <= 0xff;
    // A lone surrogate half cannot be encoded by itself, so characters outside the 16-bit range
    // are never held.
    if (c.isSurrogate())
        return false;
    QStringEncoder encoder(m_name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    const QByteArray byte = encoder.encode(QStringView(&c, 1));
    // One byte exactly: a character that encodes with an error, or into several bytes, is not
    // held.
    return !encoder.hasError() && byte.size() == 1;
}

bool CodePage::holds(const QString &text) const
{
    return heldRun(text).size() == text.size();
}

QString CodePage::heldRun(const QString &text) const
{
    if (m_latin1 || text.isEmpty()) {
        qsizetype end = 0;
        while (end < text.size() && text.at(end).unicode() <= 0xff)
            ++end;
        if (m_latin1)
            return text.left(end);
    }
    QStringEncoder encoder(m_name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    // Quick path: no error and one byte per character means every character is held; otherwise the
    // loop below finds the first character that is not.
    if (!encoder.hasError() && bytes.size() == text.size())
        return text;
    qsizetype end = 0;
    while (end < text.size() && holds(text.at(end)))
        ++end;
    return text.left(end);
}
