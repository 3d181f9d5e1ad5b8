#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The program's settings file: plain INI text that people edit by hand.
//
// Section and key names match regardless of letter case. Blanks around a value
// are not part of it, and a value is at most MaxValueLength characters long.
// Integers are decimal with an optional sign, or hexadecimal when they begin
// with "0x"/"0X" (at least three characters) or "$"; booleans are integers.
// A missing key or a value that is no valid integer yields the caller's
// default. A key present with an empty value is the empty string.
//
// Writing never removes anything: keys and sections the file had, including
// those added by hand, are written back where they were, with their values.
class IniFile
{
public:
    static constexpr int MaxValueLength = 2047;

    explicit IniFile(const QString &path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString path() const { return m_path; }

    // Reads the file. A missing file is an empty INI; false only when the
    // file exists but cannot be read.
    bool load();

    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

    // Key names of a section in file order.
    QStringList keys(const QString &section) const;

    void writeInteger(const QString &section, const QString &key, int value);
    void writeString(const QString &section, const QString &key, const QString &value);

    // Writes the whole file as UTF-8, creating its folder if needed. Refuses
    // (returns false) when the file exists but its contents were not loaded,
    // since writing would lose them.
    bool save();

    // The integer rules of the file, for a value already trimmed.
    static bool parseInteger(const QString &text, int *value);

private:
    struct Data;
    QString m_path;
    std::unique_ptr<Data> d;
    bool m_loaded = false;
};
