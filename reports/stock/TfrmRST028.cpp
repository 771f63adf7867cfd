// "Reports : Promotions": the standard, variant, combo and VIP promotions of
// a branch lying wholly within a date range, all kinds together or the
// lines of one kind.
#include "core/SessionState.h"
#include "core/SysServerDate.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/AdjustmentReports.h"

namespace {

// Prints the promotions of a branch either as one summary of all four kinds or as the lines of one
// chosen kind. The kKinds table drives both ways: it supplies the table and column names for the
// SQL, the work table layouts and the detail template. ReadCriteria stores the report and
// promotion type on which Extract later branches. Extract creates the work tables, then summary()
// or detail() reads through filter(), copies the rows into its work table and closes it. Values
// enter a row by position, so a column list and the code that fills it must keep the same order.
const ReportFormSpec kSpec{.code = "RST028",
                           .caption = "Reports : Promotions",
                           .memo = "P R O M O T I O N S   R E P O R T",
                           .title = "Promotions Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Report Printing. Please wait....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::None}};

using Columns = std::vector<ReportPrintFlow::WorkColumn>;
// These four columns open the work table of each kind, and detail() pushes their values first, in
// this order.
const ReportPrintFlow::WorkColumn kHead[] = {{"PromoNo", "C", 15}, {"PromoDesc", "C", 50}, {"FromDate", "C", 20},
                                             {"ToDate", "C", 50}};
// Extract creates a kind's table with this layout and detail() fills it with the same one, so both
// must build it here. For combos that gives 4 head columns plus 6 line columns, hence 10 values a
// row.
Columns withHead(const Columns& lines) {
    Columns c(std::begin(kHead), std::end(kHead));
    c.insert(c.end(), lines.begin(), lines.end());
    return c;
}

// A kind of promotion: its header and detail tables, number column, type,
// work table and the columns its lines bring.
struct Kind {
    // Must equal the leading digit of an entry in the Promotion Type combo, since detail() finds
    // the kind by comparing the two.
    const char* code;
    const char* header;
    const char* detail;
    // The column needs the same name in the header and the detail table, because detail() joins
    // them on it. Both reads rename it to PromoNo.
    const char* number;
    // Written to the summary's PromoType column, which is 3 characters wide.
    const char* type;
    // Serves twice: sg_TempTableName makes the work table's name from it, and detail() also sets
    // it as the template name.
    const char* table;
    const char* select;  // the line columns of the detail read
    Columns lines;       // the work table's line columns (read under the same names)
    const char* lineDescription = nullptr;  // the read's column of the lines' Description
};
// summary() matches its reads to these entries by index. The selects rename price columns to Excl
// and Incl where needed, because detail() fetches each line column by its work table name.
const Kind kKinds[] = {
    {"1", "STKCPRHdr", "STKCPRDet", "CPRNo", "CPR", "RST028A",
     "T1.[StockCode], T1.[LinkCode], T1.[Description1], T1.[FromQty], T1.[ToQty], T1.[PriceExcl] AS Excl, T1.[PriceIncl] AS Incl",
     {{"StockCode", "C", 20}, {"LinkCode", "C", 20}, {"Description1", "C", 150}, {"FromQty", "I", 0}, {"ToQty", "I", 0},
      {"Excl", "F", 0}, {"Incl", "F", 0}}},
    {"2", "STKVarPromHdr", "STKVarPromDet", "VarPromNo", "VAR", "RST028B",
     "T1.VariantCode, T1.FromQty, T1.ToQty, T1.Excl, T1.Incl",
     {{"VariantCode", "C", 20}, {"FromQty", "I", 0}, {"ToQty", "I", 0}, {"Excl", "F", 0}, {"Incl", "F", 0}}},
    {"3", "STKComboHdr", "STKComboDet", "ComboNo", "CMB", "RST028C",
     "T1.StockCode, T1.LinkCode, T1.[Description] AS Description1, T1.Quantity, T1.SellExcl AS Excl, T1.SellIncl AS Incl",
     {{"StockCode", "C", 20}, {"LinkCode", "C", 20}, {"Description", "C", 50}, {"Quantity", "I", 0}, {"Excl", "F", 0},
      {"Incl", "F", 0}},
     "Description1"},
    {"4", "POSVIPRewardHdr", "POSVIPRewardDet", "VIPRewardCode", "VIP", "RST028D",
     "T1.StockCode, T1.LinkCode, T1.Description1, T1.FromQty, T1.ToQty, T1.Points",
     {{"StockCode", "C", 20}, {"LinkCode", "C", 20}, {"Description1", "C", 150}, {"FromQty", "I", 0}, {"ToQty", "I", 0},
      {"Points", "F", 0}}},
};
const Columns kSummary = {{"PromoNo", "C", 15}, {"PromoDesc", "C", 50}, {"PromoType", "C", 3}, {"FromDate", "C", 20},
                          {"ToDate", "C", 50}};

class TfrmRST028 : public TfrmReportBase {
public:
    TfrmRST028() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::TradingFromAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbReportType = addCombo("cmbReportType", "Report Type", {"S - Summary", "D - Detail"});
        cmbPromoType = addCombo("cmbPromoType", "Promotion Type",
                                {"1 - Standard Promotions", "2 - Variant Promtions", "3 - Combo Promotions", "4 - VIP Promotions"});
        // The signal comes only when the selection changes, so OnShow also calls the handler to
        // set the starting state.
        connect(cmbReportType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cmbReportTypeChange(); });
    }

    // The summary always covers all four kinds, so the promotion type can be chosen only for a
    // detail report.
    void cmbReportTypeChange() { cmbPromoType->setEnabled(code(cmbReportType).trimmed() == QLatin1String("D")); }

private:
    BrtComboBox *cmbBranch, *cmbReportType, *cmbPromoType;
    QLineEdit *edFromDate, *edToDate;
    QString sReportType, sPromoType;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        cmbReportTypeChange();
        if (isVisible()) edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sReportType = code(cmbReportType).trimmed();
        sPromoType = code(cmbPromoType).trimmed();
    }
    // filter() puts both dates straight into its comparisons, so neither may be left blank.
    bool Validate() override {
        if (edFromDate->text().trimmed().isEmpty()) return refuse(edFromDate, QStringLiteral("Please Enter the From Date!"));
        if (edToDate->text().trimmed().isEmpty()) return refuse(edToDate, QStringLiteral("Please Enter the To Date!"));
        return true;
    }
    void AddCriteriaLines() override {
        line("SourceBranch", cmbBranch);
        line("Report Type", cmbReportType);
        line("Promo Type", cmbPromoType);
    }
    // The branch and dates of every read: promotions lying wholly within
    // the range, newest first; "*ALL*" reads every branch.
    QString filter() const {
        // T0 must be the header table in each read that appends this text. For a range of 1 to 31
        // March, a promotion of 5 to 20 March is read, while one of 25 February to 10 March is
        // not, because it starts too early. The text ends with the ORDER BY, so no further
        // condition can be added after it.
        QString sql = QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        return sql + QStringLiteral(" AND T0.FromDate >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND T0.ToDate <= ") + sg_Quoted(edToDate->text().trimmed()) +
               QStringLiteral(" ORDER BY T0.FromDate DESC");
    }
    bool Extract() override {
        // Every run makes all five tables, whichever it fills.
        if (!adj_CreateTable(plan(), sTempFileName, kSummary)) return false;
        // The first table that cannot be created ends the run before any promotion is read.
        for (const Kind& k : kKinds)
            if (!adj_CreateTable(plan(), sg_TempTableName(QLatin1String(k.table)), withHead(k.lines))) return false;
        // Any report type other than S goes to detail(), which returns false when no kind matches
        // the promotion type.
        return sReportType == QLatin1String("S") ? summary() : detail();
    }
    bool summary() {
        // All four reads are finished before the work table is opened, so a failed read leaves no
        // partly filled summary behind.
        std::vector<brt::db::ResultSet> reads;
        for (const Kind& k : kKinds) {
            brt::db::ResultSet rows;
            if (!adj_Read(QStringLiteral("SELECT T0.%1 AS PromoNo, T0.[Description], T0.FromDate, T0.ToDate FROM %2 T0 WITH (NOLOCK)")
                                  .arg(QLatin1String(k.number), QLatin1String(k.header)) +
                              filter(),
                          rows, QStringLiteral("100015"), QLatin1String(k.header), QStringLiteral("TfrmRST028"),
                          QStringLiteral("ReadPromotions")))
                return false;
            reads.push_back(std::move(rows));
        }
        if (!flow().BeginWorkTable(kSummary, sTempFileName)) return false;
        for (size_t k = 0; k < reads.size(); ++k) {
            const brt::db::ResultSet& rows = reads[k];
            // Progress starts again for each kind, because the row count passed to StepProgress is
            // that of the current read alone.
            StartProgress();
            for (int r = 0; r < rows.rowCount(); ++r) {
                StepProgress(r + 1, rows.rowCount());
                const auto text = [&](const char* c) { return rows.value(r, QLatin1String(c)).toString(); };
                if (!AddWorkValues({text("PromoNo"), text("Description"), QLatin1String(kKinds[k].type), text("FromDate"),
                                    text("ToDate")}))
                    return false;
            }
        }
        EndProgress();
        // Rows were added kind by kind as CPR, VAR, CMB, VIP, but this order sorts the type as
        // text: CMB, CPR, VAR, VIP, with the latest start date first inside each type.
        return EndWorkTable(QStringLiteral(" ORDER BY [PromoType], [FromDate] DESC "));
    }
    bool detail() {
        const Kind* kind = nullptr;
        for (const Kind& k : kKinds)
            if (sPromoType == QLatin1String(k.code)) kind = &k;
        // Without a matching kind there is no table to read, and the code below would dereference
        // a null pointer.
        if (!kind) return false;
        const QString number = QLatin1String(kind->number);
        brt::db::ResultSet rows;
        // Gives one row for each promotion line, with the header values repeated on each. The
        // inner join leaves out a promotion that has no lines, though the summary still shows it.
        // The arg call with several values fills every %1 with the number column.
        if (!adj_Read(QStringLiteral("SELECT T0.[%1] AS PromoNo, T0.[Description], T0.[FromDate], T0.[ToDate], %2 FROM %3 T0 WITH "
                                     "(NOLOCK) INNER JOIN %4 T1 WITH (NOLOCK) ON (T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND "
                                     "(T1.%1 = T0.%1)")
                              .arg(number, QLatin1String(kind->select), QLatin1String(kind->header), QLatin1String(kind->detail)) +
                          filter(),
                      rows, QStringLiteral("100015"), QLatin1String(kind->header), QStringLiteral("TfrmRST028"),
                      QStringLiteral("ReadPromotionType")))
            return false;
        const QString table = sg_TempTableName(QLatin1String(kind->table));
        const Columns all = withHead(kind->lines);
        if (!flow().BeginWorkTable(all, table)) return false;
        StartProgress();
        for (int r = 0; r < rows.rowCount(); ++r) {
            StepProgress(r + 1, rows.rowCount());
            std::vector<QVariant> values{value(rows, r, "PromoNo"), value(rows, r, "Description"), value(rows, r, "FromDate"),
                                         value(rows, r, "ToDate")};
            for (const auto& c : kind->lines) {
                // The header's Description is the promotion's; a line's own
                // comes under another name.
                const bool own = kind->lineDescription && QLatin1String(c.name) == QLatin1String("Description");
                // For a combo, the Description column takes the value read as Description1. For a
                // standard promotion lineDescription is null, so its Description1 column is read
                // under its own name.
                const QVariant v = rows.value(r, QLatin1String(own ? kind->lineDescription : c.name));
                // Quantities and points are whole numbers.
                values.push_back(*c.type == 'C'   ? QVariant(v.toString())
                                 : *c.type == 'I' || QLatin1String(c.name) == QLatin1String("Points")
                                     ? QVariant(qRound64(v.toDouble()))
                                     : QVariant(v.toDouble()));
            }
            if (!AddWorkValues(values)) return false;
        }
        EndProgress();
        // Each kind has its own line columns, so the template has to change with the kind: combos
        // use RST028C.
        plan().templateName = QLatin1String(kind->table);
        // The table is named here because detail() fills the kind's own table and not
        // sTempFileName, which the summary uses.
        return flow().EndWorkTable(QString(), 1, table);
    }
    static QString value(const brt::db::ResultSet& rows, int r, const char* column) {
        return rows.value(r, QLatin1String(column)).toString();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST028)
