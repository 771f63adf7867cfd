#pragma once
// INI files as the suite writes them: [Section] lines and Key=Value lines.
// Section and key names match without regard to case and surrounding
// blanks; values are trimmed (and lose one pair of surrounding quotes);
// lines that are neither are ignored.
#include <QString>
#include <QStringList>

class IniFile {
public:
    IniFile() = default;
    // Reads the file; false when it cannot be opened (the object is then empty).
    bool load(const QString& path);
    void parse(const QString& text);

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The keys of a section as written, in file order (empty when none).
    QStringList keys(const QString& section) const;
    // Replaces the first line of the key, or appends it to its section
    // (creating the section at the end when missing). Other lines stay.
    void setValue(const QString& section, const QString& key, const QString& value);

    QString text() const;  // lines joined by CR LF
    // Writes the whole file; throws std::runtime_error when it cannot.
    void save(const QString& path) const;

private:
    // Index of the section header line, -1 when none.
    int findSection(const QString& section) const;
    // Index of the key's line within the section starting at header, -1 when none.
    int findKey(int header, const QString& key) const;
    QStringList lines_;
};
