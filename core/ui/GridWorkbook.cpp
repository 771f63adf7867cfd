/*
 * Turns sheets held in memory into an .xlsx file through libxlsxwriter. sg_WriteWorkbook settles
 * each sheet's name, then sends the heading and the data cells one by one to writeCell, which
 * picks the library call from the type of the value. One Formats object serves the whole workbook,
 * so cells that look alike share a format. The first error stops the writing, but the workbook is
 * still closed before the file is removed and the reason handed back.
 */
#include "core/ui/GridWorkbook.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <xlsxwriter.h>

namespace {

constexpr int kSheetNameLength = 31;
// The longest text a cell holds.
constexpr int kCellTextLength = 32767;

// The first n characters (code points, as the format counts them).
QString leftChars(const QString& s, int n) {
    // Working in UTF-32 keeps a character made of two UTF-16 units whole; a plain QString::left
    // could cut it in half.
    const QList<uint> ucs = s.toUcs4();
    if (ucs.size() <= n) return s;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), n);
}
int charCount(const QString& s) { return int(s.toUcs4().size()); }

// Blanks and apostrophes off both ends, over and over: "' AB '" is "AB".
QString trimEnds(QString s) {
    for (;;) {
        const QString before = s;
        s = s.trimmed();
        while (s.startsWith(QLatin1Char('\''))) s.remove(0, 1);
        while (s.endsWith(QLatin1Char('\''))) s.chop(1);
        if (s == before) return s;
    }
}

bool nameTaken(const QString& name, const QStringList& taken) {
    return name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0 || taken.contains(name, Qt::CaseInsensitive);
}

// Goes by the stored type, not the content, so a string such as "00123" stays text and keeps its
// zeros.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return true;
        default: return false;
    }
}

// 2 gives "0.00" and 0 gives "0". Formats::get asks only for zero or more decimals, so -1 never
// reaches this and keeps the general format.
QString numberFormat(int decimals) {
    return decimals <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

// The formats of one workbook, one per kind of cell.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : wb_(wb) {}
    // kind: 't' text, 'n' number, 'd' date.
    lxw_format* get(char kind, int decimals, const QColor& fill, bool bold) {
        // Plain text needs no format. writeCell also reads this null as a sign that an empty cell
        // need not be written at all.
        if (kind == 't' && !fill.isValid() && !bold) return nullptr;
        // The key holds all that makes two formats differ: a bold number with 2 decimals and no
        // fill is "n|2||1". Decimals count only for numbers, so texts and dates do not get
        // needless duplicates.
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(QLatin1Char(kind)).arg(kind == 'n' ? decimals : 0)
                                .arg(fill.isValid() ? fill.name() : QString()).arg(bold);
        if (lxw_format* f = made_.value(key)) return f;
        lxw_format* f = workbook_add_format(wb_);
        if (!f) return nullptr;
        if (bold) format_set_bold(f);
        if (fill.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // Packed as 0xRRGGBB: the colour 255, 250, 230 becomes 0xFFFAE6.
            format_set_bg_color(f, lxw_color_t((fill.red() << 16) | (fill.green() << 8) | fill.blue()));
        }
        if (kind == 'n' && decimals >= 0) format_set_num_format(f, numberFormat(decimals).toUtf8().constData());
        if (kind == 'd') format_set_num_format(f, "yyyy/mm/dd");
        made_.insert(key, f);
        return f;
    }

private:
    // Not owned. The library frees the workbook and its formats in workbook_close, so neither this
    // pointer nor those in made_ may be used after that.
    lxw_workbook* wb_;
    QHash<QString, lxw_format*> made_;
};

QDate dateOf(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

// One cell; the library's answer.
lxw_error writeCell(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QVariant& v, int decimals, const WorkbookRow& row, Formats& formats) {
    // A NaN or an infinity has no number form in the file. It fails this test and, being a number,
    // gets an empty text further down, so the cell comes out empty.
    if (!v.isNull() && isNumber(v) && std::isfinite(v.toDouble()))
        return worksheet_write_number(ws, r, c, v.toDouble(), formats.get('n', decimals, row.fill, row.bold));
    if (!v.isNull() && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) && dateOf(v).isValid()) {
        const QDate d = dateOf(v);
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
        return worksheet_write_datetime(ws, r, c, &dt, formats.get('d', 0, row.fill, row.bold));
    }
    // Cut to the limit because the library refuses a longer string, and one refused cell fails the
    // whole workbook.
    const QString text = v.isNull() || isNumber(v) ? QString() : v.toString().left(kCellTextLength);
    lxw_format* f = formats.get('t', 0, row.fill, row.bold);
    // An empty cell is written only when it has a format, so that a row's fill shows through its
    // gaps.
    if (text.isEmpty()) return f ? worksheet_write_blank(ws, r, c, f) : LXW_NO_ERROR;
    return worksheet_write_string(ws, r, c, text.toUtf8().constData(), f);
}

}  // namespace

QString sg_WorkbookSheetName(const QString& wanted, const QStringList& taken) {
    QString name;
    for (const QChar c : wanted) name += QStringLiteral("[]:*?/\\").contains(c) ? QLatin1Char('_') : c;
    // Trimmed before the cut so that stray ends do not use up the 31 characters, and again after
    // it because the cut may end on a blank or an apostrophe.
    name = trimEnds(leftChars(trimEnds(name), kSheetNameLength));
    if (name.isEmpty()) name = QStringLiteral("Sheet1");
    if (!nameTaken(name, taken)) return name;
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The name gives way to the suffix: " (2)" takes 4 characters and leaves 27 for the name,
        // " (10)" leaves 26. Only finitely many names are taken, so a free number turns up.
        const QString candidate = trimEnds(leftChars(name, kSheetNameLength - charCount(suffix))) + suffix;
        if (!nameTaken(candidate, taken)) return candidate;
    }
}

bool sg_WriteWorkbook(const QString& path, const std::vector<WorkbookSheet>& sheets, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile::remove(path);
    if (!QFileInfo(path).absoluteDir().exists()) QDir().mkpath(QFileInfo(path).absolutePath());
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb) return fail(QStringLiteral("the workbook %1 cannot be made").arg(QDir::toNativeSeparators(path)));
    Formats formats(wb);
    QString why;
    QStringList taken;
    // Keeps only the first error. A non-empty reason is also what marks the whole write as failed
    // at the end.
    const auto check = [&](lxw_error rc) {
        if (rc != LXW_NO_ERROR && why.isEmpty()) why = QString::fromUtf8(lxw_strerror(rc));
        return rc == LXW_NO_ERROR;
    };
    for (const WorkbookSheet& sheet : sheets) {
        const QString name = sg_WorkbookSheetName(sheet.name, taken);
        taken << name;
        const QByteArray utf8 = name.toUtf8();
        if (!check(workbook_validate_sheet_name(wb, utf8.constData()))) break;
        lxw_worksheet* ws = workbook_add_worksheet(wb, utf8.constData());
        if (!ws) {
            why = QStringLiteral("the sheet %1 cannot be added").arg(name);
            break;
        }
        WorkbookRow heading;
        heading.bold = true;
        bool ok = true;
        for (size_t c = 0; ok && c < sheet.columns.size(); ++c) {
            const WorkbookColumn& col = sheet.columns[c];
            ok = check(writeCell(ws, 0, lxw_col_t(c), col.caption, -1, heading, formats));
            if (ok && col.width > 0) ok = check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), col.width, nullptr));
        }
        for (size_t r = 0; ok && r < sheet.rows.size(); ++r) {
            const WorkbookRow& row = sheet.rows[r];
            // A filled row is coloured across all columns: 3 cells under 5 captions write 5 cells,
            // the last two blank. Without a fill only the 3 are written. Cells beyond the last
            // column use the general format.
            const size_t width = std::max(row.cells.size(), row.fill.isValid() ? sheet.columns.size() : 0);
            for (size_t c = 0; ok && c < width; ++c) {
                const int decimals = c < sheet.columns.size() ? sheet.columns[c].decimals : -1;
                // Row 0 holds the captions, so data row 0 lands on sheet row 1.
                ok = check(writeCell(ws, lxw_row_t(r + 1), lxw_col_t(c), c < row.cells.size() ? row.cells[c] : QVariant(), decimals, row, formats));
            }
        }
        if (!ok) break;
    }
    // Closing frees the workbook whatever happened before.
    const lxw_error closed = workbook_close(wb);
    if (why.isEmpty() && closed != LXW_NO_ERROR) why = QString::fromUtf8(lxw_strerror(closed));
    if (!why.isEmpty()) {
        QFile::remove(path);
        return fail(why);
    }
    return true;
}
