#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code page of the tool's files and of the text it exchanges with
// the module (`[Form] CodePage`). ISO-8859-1 changes no byte of the files
// the tool has always written; windows-1250 reads the files of Central
// European technicians. A character the code page cannot hold never turns
// into "?": the boxes refuse it as they refuse any other character.
class CodePage
{
public:
    static inline const QString DefaultName = QStringLiteral("ISO-8859-1");

    // An unknown name gives the default code page; isKnown() tells.
    explicit CodePage(const QString &name = DefaultName);

    QString name() const { return m_name; }
    bool isKnown() const { return m_known; }

    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text) const;
    // Every character of `text` has a byte of its own.
    bool holds(const QString &text) const;
    bool holds(QChar c) const;
    // The longest leading run of `text` that the code page holds.
    QString heldRun(const QString &text) const;

private:
    QString m_name;
    bool m_known = true;
    bool m_latin1 = true;
};
