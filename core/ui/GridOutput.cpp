// The grid's printed pages and its Excel workbook.
#include "core/ui/BrtGrid.h"

#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/ui/GridWorkbook.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>

using brt::db::ColumnType;

namespace {

// Decides both how a column is laid out and how it is exported: right alignment on the page,
// decimals and number cells in the workbook.
bool numeric(ColumnType t) { return t == ColumnType::Integer || t == ColumnType::Float; }

// A date-time loses its time here. Any other type is parsed from its trimmed text, so a date
// column that holds strings can still export real dates. An unparsable text gives an invalid date,
// which the export turns into display text.
QDate dateOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return sg_ParseDate(v.toString().trimmed());
}

}  // namespace

// Collects the visible columns and filtered rows into one sheet in memory and returns what
// sg_WriteWorkbook answers, reason included. Group headings, which printTo draws, do not go into
// the sheet.
bool BrtGrid::exportToXlsx(const QString& path, QString* error) const {
    WorkbookSheet sheet;
    sheet.name = exportName();
    std::vector<int> logical;
    for (const QString& name : visibleColumns()) {
        const int l = logicalColumn(name);
        logical.push_back(l);
        // Seven pixels count as one character, with a floor of 8: a 140 pixel column becomes 20
        // wide, a 35 pixel one would be 5 and becomes 8. Columns that are not numeric pass -1, so
        // no decimals are forced on them.
        sheet.columns.push_back({data_->caption(l), std::max(8.0, columnWidth(name) / 7.0), numeric(data_->columnType(l)) ? data_->decimals(l) : -1});
    }
    for (int r : filteredRows()) {
        WorkbookRow row;
        for (const int l : logical) {
            const QVariant& v = data_->rawValue(r, l);
            const ColumnType t = data_->columnType(l);
            bool isNumber = false;
            const double d = numeric(t) ? v.toDouble(&isNumber) : 0.0;
            // The null test comes first so that an empty value stays an empty cell. A value in a
            // numeric column that does not convert, such as "n/a", leaves isNumber false and goes
            // out as its display text.
            if (v.isNull()) row.cells.emplace_back();
            else if (isNumber) row.cells.emplace_back(d);
            else if (t == ColumnType::Date && dateOf(v).isValid()) row.cells.emplace_back(dateOf(v));
            else row.cells.emplace_back(data_->displayText(r, l));
        }
        sheet.rows.push_back(std::move(row));
    }
    if (hasFooter()) {
        WorkbookRow footer;
        footer.bold = true;
        for (const int l : logical) {
            const FooterItem* item = footerItem(l);
            // Columns without a footer item still push a null, because cells are placed by
            // position and the later totals would otherwise slide left. Totals go out as values,
            // not as the formatted text the printed page uses.
            footer.cells.push_back(!item ? QVariant() : item->kind == GridFooterKind::Text ? QVariant(item->text) : QVariant(footerValueOf(l)));
        }
        sheet.rows.push_back(std::move(footer));
    }
    return sg_WriteWorkbook(path, {sheet}, error);
}

// Draws in device units, with y as the running position that startPage, printRow and the group and
// footer code all share. lastPages_ is zeroed first and set only at the end, so a painter that
// cannot begin leaves it at 0, which printToPdf takes as failure.
void BrtGrid::printTo(QPagedPaintDevice& device, const QString& title, const QString& extra) const {
    lastPages_ = 0;
    // The margins are worked out below from the header's values, so the device's own are set to
    // zero; otherwise the two would add up.
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device)) return;
    const double dpi = device.logicalDpiX();
    // Device units in a millimetre: at 300 dpi about 11.8, so a header margin of 10000 becomes
    // about 118 units.
    const double mm = dpi / 25.4;
    const double width = device.width(), height = device.height();
    // The header's page set-up is in thousandths of a millimetre.
    const GridPrintHeader header = sfbrt_SetGridPrintHeader(title, extra);
    const double left = header.marginLeft / 1000.0 * mm, right = width - header.marginRight / 1000.0 * mm,
                 top = header.marginTop / 1000.0 * mm, bottom = height - header.marginBottom / 1000.0 * mm,
                 headerTop = header.headerDistance / 1000.0 * mm;

    QFont headerFont(header.fontName);
    headerFont.setStyleHint(QFont::Monospace);
    headerFont.setFamilies({header.fontName, QStringLiteral("DejaVu Sans Mono")});
    headerFont.setPointSizeF(header.fontSize);
    QFont cellFont(QStringLiteral("DejaVu Sans"));
    cellFont.setPointSizeF(8);
    QFont boldFont = cellFont;
    boldFont.setBold(true);

    const QStringList cols = visibleColumns();
    std::vector<int> logical;
    std::vector<double> widths;
    double total = 0;
    for (const QString& c : cols) {
        logical.push_back(logicalColumn(c));
        // Column widths are pixels at 96 to the inch: 96 pixels become 300 units at 300 dpi.
        // Anything under 20 pixels is raised to 20.
        widths.push_back(std::max(20, columnWidth(c)) * dpi / 96.0);
        total += widths.back();
    }
    // Columns are only ever shrunk, never stretched: a total of 3000 units in a space of 2400
    // gives 0.8. The font keeps its size, so text that no longer fits ends in an ellipsis.
    const double scale = total > right - left && total > 0 ? (right - left) / total : 1.0;
    for (double& w : widths) w *= scale;

    p.setFont(cellFont);
    const double rowH = QFontMetricsF(cellFont, &device).height() * 1.35;
    const double pad = 1.0 * mm;

    int page = 0;
    double y = 0;
    // The painter already starts on a first page, so newPage is called only from the second on.
    // This leaves y just under the captions and the bold font selected, so whoever draws next has
    // to set its own font.
    auto startPage = [&] {
        if (page > 0) device.newPage();
        ++page;
        p.setFont(headerFont);
        const double lh = QFontMetricsF(headerFont, &device).height();
        for (int i = 0; i < header.leftTitle.size(); ++i)
            p.drawText(QPointF(left, headerTop + lh * (i + 1)), header.leftTitle[i]);
        for (int i = 0; i < header.rightTitle.size(); ++i) {
            QString t = header.rightTitle[i];
            // The number goes into a copy, which keeps the placeholder in the header for the next
            // page. The width is measured after the replacement, so the text stays flush right
            // when 9 becomes 10.
            t.replace(QLatin1String(kGridPagePlaceholder), QString::number(page));
            const double tw = QFontMetricsF(headerFont, &device).horizontalAdvance(t);
            p.drawText(QPointF(right - tw, headerTop + lh * (i + 1)), t);
        }
        // The table starts at the top margin unless the left titles reach lower: with headerTop
        // 100, a line height of 40 and three titles, it cannot start above 260.
        y = std::max(top, headerTop + lh * (header.leftTitle.size() + 1));
        p.setFont(boldFont);
        double x = left;
        for (size_t c = 0; c < logical.size(); ++c) {
            const QRectF cell(x + pad, y, widths[c] - 2 * pad, rowH);
            const int align = (numeric(data_->columnType(logical[c])) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(cell, align, QFontMetricsF(boldFont, &device).elidedText(data_->caption(logical[c]), Qt::ElideRight, cell.width()));
            x += widths[c];
        }
        y += rowH;
        p.drawLine(QPointF(left, y), QPointF(left + total * scale, y));
    };
    // Called before each data row, group heading and footer, so none of them is split across
    // pages. It may change the font, which is why callers set theirs afterwards.
    auto ensureRoom = [&] {
        if (y + rowH > bottom) startPage();
    };

    startPage();
    auto printRow = [&](int r) {
        ensureRoom();
        p.setFont(cellFont);
        const QFontMetricsF fm(cellFont, &device);
        double x = left;
        for (size_t c = 0; c < logical.size(); ++c) {
            const QRectF cell(x + pad, y, widths[c] - 2 * pad, rowH);
            const int align = (numeric(data_->columnType(logical[c])) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(cell, align, fm.elidedText(data_->displayText(r, logical[c]), Qt::ElideRight, cell.width()));
            x += widths[c];
        }
        y += rowH;
    };
    if (group_->groupColumn() >= 0) {
        const std::vector<int> rows = filteredRows();
        for (int g = 0; g < int(group_->groups().size()); ++g) {
            ensureRoom();
            p.setFont(boldFont);
            p.drawText(QRectF(left + pad, y, right - left, rowH), Qt::AlignLeft | Qt::AlignVCenter, group_->groupText(g));
            y += rowH;
            const auto& grp = group_->groups()[size_t(g)];
            // firstProxyRow is a position in filteredRows(), not a data row: a group starting at 5
            // with 3 rows prints rows[5] to rows[7]. The groups and filteredRows() must therefore
            // be in the same order.
            for (int k = 0; k < grp.count; ++k) printRow(rows[size_t(grp.firstProxyRow + k)]);
        }
    } else {
        for (int r : filteredRows()) printRow(r);
    }
    if (hasFooter()) {
        ensureRoom();
        p.drawLine(QPointF(left, y), QPointF(left + total * scale, y));
        p.setFont(boldFont);
        const QFontMetricsF fm(boldFont, &device);
        double x = left;
        for (size_t c = 0; c < logical.size(); ++c) {
            const QRectF cell(x + pad, y, widths[c] - 2 * pad, rowH);
            // x moves on before the skip, so a column without a footer item still takes up its
            // width.
            x += widths[c];
            const FooterItem* item = footerItem(logical[c]);
            if (!item) continue;
            const int align = (item->kind == GridFooterKind::Text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            p.drawText(cell, align, fm.elidedText(footerTextOf(logical[c]), Qt::ElideRight, cell.width()));
        }
        y += rowH;
    }
    p.end();
    lastPages_ = page;
}

bool BrtGrid::printToPdf(const QString& path, const QString& title, const QString& extra) const {
    QPdfWriter pdf(path);
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setTitle(title);
    printTo(pdf, title, extra);
    return lastPages_ > 0 && QFile::exists(path);
}
