#include "printing/GrvItemRows.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"

namespace {

// The columns both prints share, up to SizeItem.
const std::vector<WorkColumn> kItemColumns = {
    {"StockCode", "C", 25},   {"LinkCode", "C", 25},    {"PrintCode", "C", 25},    {"Description1", "C", 150}, {"RecvQty", "F", 0},
    {"RecvFreeQty", "F", 0},  {"RecvPrice", "F", 0},    {"RecvDiscount", "F", 0},  {"RecvTax", "F", 0},        {"RecvTotal", "F", 0},
    {"RecvDocCharges", "F", 0}, {"RecvDocDisc", "F", 0}, {"PrevGRVNo", "I", 0},    {"PrevGRVDate", "C", 10},   {"PrevGRVQty", "F", 0},
    {"PrevGRVFreeQty", "F", 0}, {"PrevGRVPrice", "F", 0}, {"BarCode", "C", 25},    {"SuppCode", "C", 25},      {"DiscDesc", "C", 50},
    {"DiscType", "C", 1},     {"DiscValue", "F", 0},    {"DiscExcl", "F", 0},      {"DiscIncl", "F", 0},       {"RecvCases", "I", 0},
    {"InvCases", "I", 0},     {"ScaleType", "C", 1},    {"PriceCode", "C", 10},    {"PriceDesc", "C", 50},     {"Excl", "F", 0},
    {"Incl", "F", 0},         {"MUP", "F", 0},          {"GP", "F", 0},            {"OldExcl", "F", 0},        {"OldIncl", "F", 0},
    {"OldMUP", "F", 0},       {"OldGP", "F", 0},        {"SizeItem", "C", 1},
};

std::vector<WorkColumn> withTail(std::initializer_list<WorkColumn> tail) {
    std::vector<WorkColumn> c = kItemColumns;
    c.insert(c.end(), tail);
    return c;
}

QString itemKey(const QVariant& stockCode, const QVariant& linkCode) { return stockCode.toString() + QChar(0x1f) + linkCode.toString(); }

}  // namespace

const std::vector<WorkColumn>& grv_ItemColumns(GrvItemKind kind) {
    static const std::vector<WorkColumn> print = withTail({{"SizeCode", "C", 25}, {"SizeQty", "F", 0}, {"CostExcl", "F", 0}, {"CostIncl", "F", 0},
                                                          {"TotalCostExcl", "F", 0}, {"TotalCostIncl", "F", 0}, {"SerialNo", "C", 25}});
    static const std::vector<WorkColumn> full = withTail({{"SizeCode", "C", 25}, {"SizeQty", "F", 0}, {"LineNo", "I", 0}});
    return kind == GrvItemKind::Print ? print : full;
}

QString grv_AddressedHeadSQL(const GrvPrintInputs& in) {
    return QStringLiteral("SELECT T0.*, T1.BusAddress1, T1.BusAddress2, T1.BusAddress3, T1.BusAddress4, T1.BusPostCode"
                          " FROM STKGRVHead T0 WITH (NOLOCK) INNER JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = ") +
           sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T1.Account = T0.Account") + grv_Where(in, true, QStringLiteral("T0."));
}

QString grv_BreakdownLinesSQL(const GrvPrintInputs& in, const QString& order) {
    const bool sizes = in.sizeBreakdown(), serials = !sizes && in.serialBreakdown();
    QString sql = sizes     ? QStringLiteral("SELECT T0.*, T1.[SizeCode], T1.[Quantity] AS SizeQty, T1.CostExcl, T1.CostIncl")
                  : serials ? QStringLiteral("SELECT T0.*, T1.SerialNo")
                            : QStringLiteral("SELECT T0.*");
    sql += QStringLiteral(" FROM STKGRVDetl T0 WITH (NOLOCK)");
    if (sizes || serials)
        sql += (sizes ? QStringLiteral(" LEFT OUTER JOIN STKGRVDSizes T1 WITH (NOLOCK)") : QStringLiteral(" LEFT OUTER JOIN STKGRVDSer T1 WITH (NOLOCK)")) +
               QStringLiteral(" ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp AND T1.GRVNo = T0.GRVNo"
                              " AND T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode");
    return sql + grv_Where(in, false, QStringLiteral("T0.")) + QStringLiteral(" ORDER BY ") + order + (sizes ? QStringLiteral(", T1.[RecId]") : QString());
}

GrvItemRows::GrvItemRows(const GrvPrintInputs& in, GrvItemKind kind, const QString& unit, const QString& taxIndicator, double rate,
                         WindowWorkTable& table)
    : in_(in), kind_(kind), unit_(unit), taxIndicator_(taxIndicator), rate_(rate), table_(table) {}

double GrvItemRows::money(double local) const { return in_.inCurrency() ? grv_Convert(local, rate_) : local; }

QString grv_PreviousReceiptsSQL(const GrvPrintInputs& in, const QStringList& stockCodes) {
    // The GRV's own stock codes are listed, so the read goes through the
    // item index rather than the branch's lines (a tenth of the time at
    // scale 1000); the link code is matched by the caller.
    QStringList quoted;
    for (const QString& code : stockCodes) quoted << sg_Quoted(code);
    return QStringLiteral("SELECT T0.StockCode, T0.LinkCode, T0.GRVNo, T0.GRVDate, T0.RecvQty, T0.RecvFreeQty, T0.RecvPrice, T0.RecvCCYPrice"
                          " FROM STKGRVDetl T0 WITH (NOLOCK) WHERE T0.CO = ") +
           sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(in.branch) + QStringLiteral(" AND T0.StockCode IN (") +
           quoted.join(QStringLiteral(", ")) + QStringLiteral(") AND T0.TxTp = 'STKGRV' AND T0.GRVNo <> ") + sg_Quoted(QString::number(in.grvNo)) +
           QStringLiteral(" ORDER BY T0.StockCode, T0.LinkCode, T0.GRVNo DESC, T0.RecID");
}

// The latest other receipt of each item of the GRV in the source branch
// (any supplier, type "STKGRV"): one read for all items.
bool GrvItemRows::readPrevious(const brt::db::ResultSet& lines) {
    QStringList codes;
    QSet<QString> items;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString code = lines.value(r, QStringLiteral("StockCode")).toString();
        if (!codes.contains(code)) codes << code;
        items.insert(itemKey(code, lines.value(r, QStringLiteral("LinkCode"))));
    }
    if (codes.isEmpty()) return true;
    brt::db::ResultSet rs;
    const QString routine = kind_ == GrvItemKind::Print ? QStringLiteral("rep_STK299RB_Get_PrevRecvPrice") : QStringLiteral("rep_STK299RJ_Get_PrevRecvPrice");
    if (!grv_Read(grv_PreviousReceiptsSQL(in_, codes), QStringLiteral("999999"), QStringLiteral("STKGRVDetl"), unit_, routine, rs)) return false;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString key = itemKey(rs.value(r, QStringLiteral("StockCode")), rs.value(r, QStringLiteral("LinkCode")));
        if (!items.contains(key) || previous_.contains(key)) continue;
        Previous p;
        p.grvNo = rs.value(r, QStringLiteral("GRVNo")).toInt();
        p.date = rs.value(r, QStringLiteral("GRVDate")).toString();
        p.qty = rs.value(r, QStringLiteral("RecvQty")).toDouble();
        p.freeQty = rs.value(r, QStringLiteral("RecvFreeQty")).toDouble();
        p.price = rs.value(r, in_.inCurrency() ? QStringLiteral("RecvCCYPrice") : QStringLiteral("RecvPrice")).toDouble();
        previous_.insert(key, p);
    }
    return true;
}

// The rows of a side table of the GRV by item, in their order.
bool GrvItemRows::readSide(const QString& table, const QString& order, const char* errorNo, const QString& unit, const QString& routine,
                           QHash<QString, std::vector<int>>& byItem,
                           brt::db::ResultSet& rows) {
    // The line discounts are the GRV's whatever their type.
    const QString where = table == QLatin1String("STKGRVDDisc")
                              ? QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(in_.branch) +
                                    QStringLiteral(" AND GRVNO = ") + sg_Quoted(QString::number(in_.grvNo))
                              : grv_Where(in_, false);
    if (!grv_Read(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WITH (NOLOCK) ") + where + QStringLiteral(" ORDER BY ") + order,
                  QLatin1String(errorNo), table, unit, routine, rows))
        return false;
    for (int r = 0; r < rows.rowCount(); ++r)
        byItem[itemKey(rows.value(r, QStringLiteral("StockCode")), rows.value(r, QStringLiteral("LinkCode")))].push_back(r);
    return true;
}

bool GrvItemRows::walk(const brt::db::ResultSet& lines, const std::function<void(int, const Line&)>& returned) {
    const bool print = kind_ == GrvItemKind::Print;
    const QString own = print ? QStringLiteral("rep_STK299RB") : QStringLiteral("rep_STK299RJ");
    QHash<QString, std::vector<int>> discountsOf, pricesOf;
    brt::db::ResultSet discounts, prices;
    // The price codes are read as the GRV's own read reports them (the
    // utility's unit), the line discounts under the print's own routine.
    if (!readPrevious(lines) ||
        !readSide(QStringLiteral("STKGRVDDisc"), QStringLiteral("SeqNo, RecID"), "999999", unit_, own + QStringLiteral("_Create_LineDiscounts"),
                  discountsOf, discounts) ||
        !readSide(QStringLiteral("STKGRVDPrice"), QStringLiteral("[PriceCode], RecID"), "900002", QStringLiteral("repSTK299RA"),
                  QStringLiteral("rep_STK299RA_ReadGRV"), pricesOf, prices))
        return false;
    const bool ccy = in_.inCurrency(), sizes = print && in_.sizeBreakdown(), serials = print && !sizes && in_.serialBreakdown();
    for (int r = 0; r < lines.rowCount(); ++r) {
        const auto v = [&](const char* c) { return lines.value(r, QLatin1String(c)); };
        const QString key = itemKey(v("StockCode"), v("LinkCode"));
        const double lineDiscount = v(ccy ? "RecvCCYDiscount" : "RecvDiscount").toDouble();
        discounts_ += lineDiscount;
        ++lines_;
        const Previous prev = previous_.value(key);
        Line l;
        l.price = v(ccy ? "RecvCCYPrice" : "RecvPrice").toDouble();
        l.discount = lineDiscount;
        l.tax = v(ccy ? "RecvCCYTax" : "RecvTax").toDouble();
        l.total = !ccy ? v("RecvTotal").toDouble()
                       : v(taxIndicator_.trimmed() == QLatin1String("I") ? "RecvCCYTotalIncl" : "RecvCCYTotalExcl").toDouble();
        if (v("ReturnLine").toString() == QLatin1String("Y")) {
            if (returned) returned(r, l);
            continue;
        }
        const QString printCode = grv_PrintCode(v("StockCode").toString(), v("LinkCode").toString());
        // One row of the item table: the shared columns, then the print's own.
        const auto row = [&](const QVariant& stock, const QVariant& link, const QVariant& code, const Line& a, double docCharges, double docDisc,
                             std::vector<QVariant> disc, int recvCases, int invCases, const QVariant& scaleType, std::vector<QVariant> price,
                             const QVariant& sizeItem, std::vector<QVariant> tail) {
            std::vector<QVariant> out{stock,      link,      code,        v("Description1"), v("RecvQty"), v("RecvFreeQty"), a.price,
                                      a.discount, a.tax,     a.total,     docCharges,        docDisc,      prev.grvNo,       prev.date,
                                      prev.qty,   prev.freeQty, prev.price, v("Barcode"),   v("SuppCode")};
            out.insert(out.end(), disc.begin(), disc.end());
            out.insert(out.end(), {recvCases, invCases, scaleType});
            out.insert(out.end(), price.begin(), price.end());
            out.push_back(sizeItem);
            out.insert(out.end(), tail.begin(), tail.end());
            table_.AddRow(out);
        };
        const std::vector<QVariant> noDisc{QString(), QString(), 0.0, 0.0, 0.0}, noPrice{QString(), QString(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        const std::vector<QVariant> noTail = print ? std::vector<QVariant>{QString(), 0.0, 0.0, 0.0, 0.0, 0.0, QString()}
                                                   : std::vector<QVariant>{QString(), 0.0, 0};
        const auto discRows = discountsOf.value(key);
        if (lineDiscount > 0 && !discRows.empty()) {
            for (int d : discRows) {
                const auto dv = [&](const char* c) { return discounts.value(d, QLatin1String(c)).toDouble(); };
                double value = dv("DiscValue"), excl = dv("Discount"), incl = dv("DiscountIncl");
                if (ccy && print) {
                    value = grv_Convert(value, dv("CCYRate"));
                    excl = value;
                    incl = dv("CCYTotal");
                } else if (ccy) {
                    value = grv_Convert(value, rate_);
                    excl = grv_Convert(excl, rate_);
                    incl = grv_Convert(incl, rate_);
                }
                row(v("StockCode"), v("LinkCode"), printCode, l, 0, 0,
                    {discounts.value(d, QStringLiteral("Description")), discounts.value(d, QStringLiteral("DiscType")), value, excl, incl}, 0, 0,
                    v("ScaleType"), noPrice, v("SizeItem"), noTail);
            }
            continue;
        }
        // The price-code rows carry the line's local figures in either mode.
        const Line local{v("RecvPrice").toDouble(), v("RecvDiscount").toDouble(), v("RecvTax").toDouble(), v("RecvTotal").toDouble()};
        for (int p : pricesOf.value(key)) {
            const auto pv = [&](const char* c) { return prices.value(p, QLatin1String(c)); };
            row(pv("StockCode"), pv("LinkCode"), grv_PrintCode(pv("StockCode").toString(), pv("LinkCode").toString()), local, 0, 0, noDisc, 0, 0,
                QString(), {pv("PriceCode"), pv("Description"), pv("Excl"), pv("Incl"), pv("MUP"), pv("GP"), pv("OldExcl"), pv("OldIncl"), pv("OldMUP"), pv("OldGP")},
                QString(), noTail);
        }
        std::vector<QVariant> tail;
        if (!print) {
            tail = {QString(), 0.0, v("LineNo").toInt()};
        } else if (sizes) {
            const double qty = v("SizeQty").toDouble(), excl = v("CostExcl").toDouble(), incl = v("CostIncl").toDouble();
            tail = {v("SizeCode").toString(), qty, excl, incl, qty * excl, qty * incl, QString()};
        } else {
            tail = {QString(), 0.0, 0.0, 0.0, 0.0, 0.0, serials ? v("SerialNo").toString() : QString()};
        }
        row(v("StockCode"), v("LinkCode"), printCode, l, money(v("RecvDocCharges").toDouble()), money(v("RecvDocDisc").toDouble()), noDisc,
            v("RecvCases").toInt(), v("InvCases").toInt(), v("ScaleType"), noPrice, v("SizeItem"), tail);
    }
    return true;
}
