/*
 * Keeps an INI file as the list of its raw lines and scans that list on each look-up, so comments,
 * blank lines and unknown text survive a change. Loading decodes the bytes and splits them into
 * lines. A look-up first finds the section's header, then walks down to the next header; where a
 * section or a key occurs twice, the first one answers. A change replaces or inserts one line, and
 * saving writes the joined list back.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {
// "[name]" -> name (trimmed); empty when the line is no section header.
bool sectionName(const QString& line, QString& name) {
    const QString t = line.trimmed();
    // On a line that is no header, name is left as it was, so callers go by the return value
    // alone.
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
    name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool keyLine(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return false;
    const int eq = t.indexOf(QLatin1Char('='));
    // Only the first '=' splits the line: "Url=a=b" gives the key Url and the value a=b. A line
    // that begins with '=' has no key and is refused.
    if (eq <= 0) return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    // One pair of matching quotes around a value is not part of it, as the
    // suite's Windows programs read the file.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return !key.isEmpty();
}

bool same(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }
}  // namespace

bool IniFile::load(const QString& path) {
    lines_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // The suite's own programs write the file in the workstation's ANSI code
    // page; text that is no valid UTF-8 is read as Latin-1.
    QString text = QString::fromUtf8(bytes);
    // Invalid bytes decode to replacement characters, so encoding the text again gives other bytes
    // than were read; that difference is the test.
    if (text.toUtf8() != bytes) text = QString::fromLatin1(bytes);
    parse(text);
    return true;
}

void IniFile::parse(const QString& text) {
    QString t = text;
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    // The pairs go first: if single carriage returns were replaced before them, each CR LF would
    // become two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines_ = t.split(QLatin1Char('\n'));
    // Text ending in a line break splits into one empty piece too many. Left in, it would add a
    // blank line on each save and load.
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

int IniFile::findSection(const QString& section) const {
    QString name;
    for (int i = 0; i < lines_.size(); ++i)
        if (sectionName(lines_[i], name) && same(name, section)) return i;
    return -1;
}

int IniFile::findKey(int header, const QString& key) const {
    QString name, k, v;
    for (int i = header + 1; i < lines_.size(); ++i) {
        // The next header ends the search, so a key of the same name in a later section is not
        // taken for this one.
        if (sectionName(lines_[i], name)) break;
        if (keyLine(lines_[i], k, v) && same(k, key)) return i;
    }
    return -1;
}

bool IniFile::hasSection(const QString& section) const { return findSection(section) >= 0; }

bool IniFile::hasKey(const QString& section, const QString& key) const {
    const int h = findSection(section);
    return h >= 0 && findKey(h, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    const int h = findSection(section);
    if (h < 0) return defaultValue;
    const int i = findKey(h, key);
    if (i < 0) return defaultValue;
    QString k, v;
    keyLine(lines_[i], k, v);
    return v;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const int h = findSection(section);
    if (h < 0) return out;
    QString name, k, v;
    for (int i = h + 1; i < lines_.size() && !sectionName(lines_[i], name); ++i)
        if (keyLine(lines_[i], k, v)) out << k;
    return out;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // A value is one line: a line break would start a new key.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key.trimmed() + QLatin1Char('=') + v;
    int h = findSection(section);
    if (h < 0) {
        lines_ << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << line;
        return;
    }
    const int i = findKey(h, key);
    if (i >= 0) {
        // The whole line is replaced, so spacing and quotes around the old value go with it.
        lines_[i] = line;
        return;
    }
    // After the section's last non-blank line.
    int end = h + 1;
    QString name;
    while (end < lines_.size() && !sectionName(lines_[end], name)) ++end;
    // With the header at 4, keys at 5 and 6, a blank line at 7 and the next header at 8, end is 8
    // and at steps back to 7: the new key lands before the blank line.
    int at = end;
    while (at > h + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
    lines_.insert(at, line);
}

QString IniFile::text() const {
    QString out;
    for (const auto& l : lines_) out += l + QLatin1String("\r\n");
    return out;
}

void IniFile::save(const QString& path) const {
    QSaveFile f(path);
    // QSaveFile writes beside the target and replaces it only in commit, so a failed write leaves
    // the old file whole.
    if (!f.open(QIODevice::WriteOnly) || f.write(text().toUtf8()) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Cannot write the file %1: %2").arg(path, f.errorString()).toStdString());
}
