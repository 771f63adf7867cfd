// "Creditors : Rebate Recon Report": for every creditor invoice and debit
// note of a date range, the percentages of the supplier's agreement in force,
// the rebates posted against the document, the rebates recalculated from the
// agreement and the difference, per rebate code, in a grid; after each
// creditor its total of differences and its trade-agreement claims. The grid
// goes to Excel workbooks; no report is printed.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/ui/GridWorkbook.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"
#include "reports/creditors/CreditorReports.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMultiHash>
#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <optional>

namespace {

// Cells are addressed by these positions throughout the form, so inserting a header shifts every
// numbered cell. Column 9, Comments, tells what kind of row it is, and the last entry is itself a
// rebate code.
const char* const kFixedHeaders[] = {"Account", "Name",         "Reference", "InvNo",  "InvDate", "VAT",  "TotalIncl",
                                     "Claims",  "Nett.Invoice", "Comments",  "Branch", "Other",   "SETTL"};
// Other stands just before the codes and is kept out of their sum. SETTL at 12 is the first code
// column, and the codes read from the table follow from 13.
constexpr int kOther = 11, kFirstCode = 12;
// Cream marks the rows of agreement percentages, light yellow the empty rows between blocks.
const QColor kCream(255, 250, 230), kLightYellow(255, 255, 213);

// Gives a number as text, so the model shows it as it stands instead of formatting it to two
// decimals.
QString general(double v) { return sg_SqlNumber(v); }

// One row of the grid: its cells (numbers as doubles) and its colour.
struct GridRow {
    // As wide as the headers; an unset cell is an invalid QVariant and shows blank.
    std::vector<QVariant> cells;
    // An invalid colour leaves the background to the view.
    QColor colour;
};

// The agreement lines of a creditor by rebate number.
struct Agreement {
    // The dates stay text as read. An empty one leaves that end of the agreement open.
    QString rebateNo, fromDate, toDate;
    QHash<QString, double> percOf;  // rebate code -> the first line's percentage
};

// The grid's rows shown as they are held: no cell copied into the view.
class RebateRows : public QAbstractTableModel {
public:
    // Keeps references to the headers and rows, not copies, so both must outlive the model, and
    // whoever changes them must call reset.
    RebateRows(const QStringList& headers, const std::vector<GridRow>& rows, std::function<Qt::Alignment(int)> align)
        : headers_(headers), rows_(rows), align_(std::move(align)) {}
    // The grid keeps one data row even when empty.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : std::max<int>(1, int(rows_.size())); }
    // A table has no child items, hence 0 for any valid parent.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(headers_.size()); }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        return o == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size() ? QVariant(headers_[section]) : QVariant();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Covers the single placeholder row of an empty grid, which has no entry in rows_. The
        // cast also turns a negative row into a huge one, which is refused as well.
        if (size_t(index.row()) >= rows_.size()) return {};
        const GridRow& row = rows_[size_t(index.row())];
        if (role == Qt::BackgroundRole) return row.colour.isValid() ? QVariant(row.colour) : QVariant();
        if (role == Qt::TextAlignmentRole) return QVariant(align_(index.column()));
        if (role != Qt::DisplayRole || size_t(index.column()) >= row.cells.size()) return {};
        const QVariant& v = row.cells[size_t(index.column())];
        // Only doubles are formatted, in the user's locale: 1234.5 shows as 1,234.50 in an English
        // one. Numbers stored as text pass through unchanged.
        return v.typeId() == QMetaType::Double ? QVariant(QLocale().toString(v.toDouble(), 'f', 2)) : v;
    }
    // Makes the view ask again for counts, headers and cells, since the rows are changed outside
    // the model and send it no signals.
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const QStringList& headers_;
    const std::vector<GridRow>& rows_;
    std::function<Qt::Alignment(int)> align_;
};

// gridOnly goes together with Extract returning false: the grid is what this form produces.
ReportFormSpec spec() {
    ReportFormSpec s = crd_FormSpec("RCR031", {.memo = "Print Creditors Rebate Recon Report", .title = "Rebate Recon Report", .waitMessage = ""});
    s.gridOnly = true;
    return s;
}

// OnShow fixes the columns, and Extract fills the rows creditor by creditor. Each document under
// an agreement gives a cream percentage row per agreement in force, then TXAN CALC, SYSTEM RECALC
// and DIFFERENCE, then a separator. Both workbook exports write from the same rows_ the view
// shows.
class TfrmRCR031 : public TfrmReportBase {
public:
    TfrmRCR031()
        : TfrmReportBase(spec()) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account", {.lookup = AccountLookup::Frame});
        edAccount->setMaxLength(10);
        lblProcess = addHint("lblProcess", QStringLiteral("Processing Accounts : 0/0"));
        lblTxans = addHint("lblTxans", QStringLiteral("Transactions : 0/0"));
        grdRebates = new QTableView(this);
        grdRebates->setObjectName(QStringLiteral("grdRebates"));
        // The view doesn't take ownership of the model, which is a member of the form.
        grdRebates->setModel(&model_);
        grdRebates->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdRebates->verticalHeader()->hide();
        grdRebates->setMinimumSize(900, 360);
        addField(QString(), grdRebates, {grdRebates});
        addFunction("dxExportToExcl", QStringLiteral("Export to Excel"), QKeySequence(Qt::Key_F5), [this] { dxExportToExclClick(); });
        // The export's own group of the navigation bar.
        if (auto* group = findChild<QGroupBox*>(QStringLiteral("dxFunctions"))) group->setTitle(QStringLiteral("Excel"));
    }

private:
    QString sPath;  // the run's workbook
    QLineEdit *edFromDate, *edToDate, *edAccount;
    QLabel *lblProcess, *lblTxans;
    QTableView* grdRebates;
    QStringList headers_;
    // With 5 codes the grid has 18 columns: 12 to 16 for rebate codes and 17 for the row's total.
    int sColumnCnt = 0;
    std::vector<GridRow> rows_;
    // Must stay declared after headers_ and rows_: members are built in this order and destroyed
    // in reverse, so the references it holds stay valid for its whole life.
    RebateRows model_{headers_, rows_, [this](int c) { return alignment(c); }};

    // The column of the row total, which is also the end of the loops over the code columns.
    int last() const { return int(headers_.size()) - 1; }
    // The rebate-code columns: 12 to last - 1.
    bool codeColumn(int c) const { return c >= kFirstCode && c < last(); }

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        // Cleared before the read, so a failing procedure leaves 0 and not the count of an earlier
        // showing. The grid then still has its 13 fixed columns.
        sColumnCnt = 0;
        try {
            const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("EXEC RebateCodes ") + sg_Quoted(gCO));
            if (rs.rowCount()) sColumnCnt = rs.value(0, QStringLiteral("Number")).toInt();
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("Error reading procedure RebateCodes") + kCR + e.message(), ReportCode(),
                         QStringLiteral("GetCRDBalances"));
        }
        BuildGrid(sColumnCnt + 13);
        // The name is fixed, so every run writes to the same path.
        sPath = gTempDir + QStringLiteral("CRD544.xlsx");
    }
    // Replaces the headers and drops all rows, because existing rows would have the width of the
    // old headers.
    void BuildGrid(int columns) {
        headers_.clear();
        for (int c = 0; c < columns; ++c) headers_ << (c < 13 ? QLatin1String(kFixedHeaders[c]) : QString());
        brt::db::ResultSet codes;
        // SETTL is excluded since it already has its fixed column. Codes beyond the grid's width
        // are cut off by the loop bound, and columns without a code keep an empty header.
        if (crd_Open(codes,
                     QStringLiteral("SELECT RebateCode FROM CRDRebateCode WHERE CO = ") + sg_Quoted(gCO) +
                         QStringLiteral(" AND RebateType <> 'S' AND RebateCode <> ") + sg_Quoted(QLatin1String(kFixedHeaders[kFirstCode])),
                     QStringLiteral("999999"), QStringLiteral("CRDREBATECODE"), ReportCode(), QStringLiteral("BuildGrid")))
            for (int r = 0; r < codes.rowCount() && 13 + r < columns; ++r) headers_[13 + r] = codes.value(r, 0).toString().trimmed();
        rows_.clear();
        showRows();
    }

    // The reference is good only until the next append, which may move the whole vector. Callers
    // finish a row first, or keep its index or a copy.
    GridRow& append(const QColor& colour = QColor()) {
        rows_.push_back({std::vector<QVariant>(size_t(headers_.size())), colour});
        return rows_.back();
    }
    // Puts real zeros in VAT, TotalIncl, Claims and Nett.Invoice, so rows that carry no such
    // amounts show 0.00 and not blanks.
    static void zeroAmounts(GridRow& r) {
        for (int c = 5; c <= 8; ++c) r.cells[size_t(c)] = 0.0;
    }
    // Leaves out Other: codes of 2.5 and 1.5 beside an Other of 3 sum to 4. Blank cells count as
    // 0.
    double codeSum(const GridRow& r) const {
        double sum = 0;
        for (int c = kFirstCode; c < last(); ++c) sum += r.cells[size_t(c)].toDouble();
        return sum;
    }
    void separator() { append(kLightYellow); }

    // Fills the grid for one creditor or all of them, shows it and writes the run's workbook. It
    // returns false on success too, so the result can't be used to tell whether the run worked.
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        QString sql = QStringLiteral("SELECT Account, Name FROM CRDMaster WHERE CO = ") + sg_Quoted(gCO);
        const QString account = edAccount->text().trimmed();
        sql += account.isEmpty() ? QStringLiteral(" ORDER BY Account") : QStringLiteral(" AND Account = ") + sg_Quoted(account);
        brt::db::ResultSet creditors;
        if (!crd_Open(creditors, sql, QStringLiteral("999999"), QStringLiteral("CRDMASTER"), ReportCode(), QStringLiteral("ExtractData")))
            return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Processing....."));
        rows_.clear();
        // The view drops the old rows now and counts a single row until showRows resets it at the
        // end.
        model_.reset();
        for (int k = 0; k < creditors.rowCount(); ++k) {
            lblProcess->setText(QStringLiteral("Processing Accounts : %1/%2").arg(k + 1).arg(creditors.rowCount()));
            // Lets the labels repaint during a long run. The grid may be painted here as well,
            // while rows_ is still growing; the bounds tests in data() allow for that.
            QApplication::processEvents();
            // The creditor of the row, not the Account box: the box keeps
            // what the user chose.
            const QString acc = creditors.value(k, 0).toString().trimmed(), name = creditors.value(k, 1).toString().trimmed();
            // An index and not a pointer, because the vector moves as it grows. The total below
            // starts here and so covers this creditor alone.
            const size_t firstRow = rows_.size();
            // A creditor without documents gets neither total nor claims. One whose documents all
            // lack an agreement still gets a total, of 0.
            if (!ReadCRDTxans(acc, name, from, to)) continue;
            // The rows to add are recognised by their text in column 9, so the literal must stay
            // equal to the one ReadCRDTxans writes.
            double total = 0;
            for (size_t r = firstRow; r < rows_.size(); ++r)
                if (rows_[r].cells[9].toString() == QLatin1String("DIFFERENCE")) total += rows_[r].cells[size_t(last())].toDouble();
            separator();
            GridRow& t = append();
            t.cells[1] = QStringLiteral("Total Variances");
            t.cells[2] = general(total);
            separator();
            PrintClaims(acc, from, to);
        }
        // Added on every completed run, so the grid and workbook have at least this row even when
        // no creditor matched.
        append().cells[0] = QStringLiteral("END OF REPORT");
        showRows();
        // Comes before the workbook is written, so that a failure message from writeWorkbook stays
        // on the status bar.
        ClearStatus();
        // The whole grid once, at the end of the run.
        writeWorkbook(sPath, account.isEmpty() ? QStringLiteral("All Accounts") : account);
        return false;  // the grid is the output: no report
    }

    // One creditor's documents; false when it has none (or they cannot be read).
    bool ReadCRDTxans(const QString& acc, const QString& accName, const QString& from, const QString& to) {
        const QString co = sg_Quoted(gCO), accQ = sg_Quoted(acc);
        // Both ends are included. The documents and the rebate postings share this range; the
        // claims are read without it, so a claim booked outside the dates still counts against its
        // invoice.
        const QString range = QStringLiteral(" AND TranDate >= ") + sg_Quoted(from) + QStringLiteral(" AND TranDate <= ") + sg_Quoted(to);
        brt::db::ResultSet docs, claims, postings;
        if (!crd_Open(docs,
                      QStringLiteral("SELECT * FROM CRDTxans WHERE CO = ") + co + QStringLiteral(" AND Account = ") + accQ + range +
                          QStringLiteral(" AND TxTp IN ('CRDINV','CRDDBN') ORDER BY Account, SubAccount, TranDate, RecID"),
                      QStringLiteral("999999"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("ReadCRDTxans")) ||
            docs.rowCount() == 0)
            return false;
        // What the documents need, read once for the creditor: the claims
        // (by document number or reference), the rebate postings and the
        // agreements with their lines.
        if (!crd_Open(claims,
                      QStringLiteral("SELECT DOCNO, REFERENCE, AMOUNT FROM CRDTXANS WHERE CO = ") + co + QStringLiteral(" AND ACCOUNT = ") + accQ +
                          QStringLiteral(" AND TXTP IN ('CRDCLM','CRDDBN')"),
                      QStringLiteral("999999"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("Get_Claim_Amount")))
            return false;
        // Limited to the date range and to one branch, so a rebate posted later than the range is
        // not in the TXAN CALC row.
        if (!crd_Open(postings,
                      QStringLiteral("SELECT * FROM CRDTXANS WHERE CO = ") + co + QStringLiteral(" AND BRANCH = ") + sg_Quoted(gCreditorBranch) +
                          QStringLiteral(" AND ACCOUNT = ") + accQ + range +
                          QStringLiteral(" AND TXTP IN ('CRDREB','CRDCLR','CRDRRV') ORDER BY TRANDATE, RECID"),
                      QStringLiteral("999999"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("ReadCRDTxans")))
            return false;
        // Each claim is entered in both hashes. Only one of them is used for an invoice, so no
        // amount is counted twice.
        QHash<QString, double> claimByDoc, claimByRef;
        for (int r = 0; r < claims.rowCount(); ++r) {
            claimByDoc[claims.value(r, 0).toString().trimmed()] += claims.value(r, 2).toDouble();
            claimByRef[claims.value(r, 1).toString().trimmed()] += claims.value(r, 2).toDouble();
        }
        QMultiHash<QString, int> postingsOf;
        // A QMultiHash returns the values of a key with the latest insert first, so inserting
        // backwards gives the postings of a document in date order.
        for (int r = postings.rowCount() - 1; r >= 0; --r) postingsOf.insert(postings.value(r, QStringLiteral("DocNo")).toString().trimmed(), r);
        // An empty optional is kept as well, so an account without active agreements is queried
        // once for this creditor and not for every document.
        QHash<QString, std::optional<std::vector<Agreement>>> agreementsOf;  // agreement account -> active agreements
        QHash<QString, double> otherPerc;                                     // rebate number -> GETREBATEPERC

        QString sChildAcc, sChildName;
        const int n = docs.rowCount();
        StartProgress();
        for (int i = 0; i < n; ++i) {
            StepProgress(i + 1, n);
            lblTxans->setText(QStringLiteral("Transactions : %1/%2").arg(i + 1).arg(n));
            QApplication::processEvents();
            const auto v = [&](const char* c) { return docs.value(i, QLatin1String(c)); };
            const QString sBranch = v("SourceBranch").toString().trimmed(), docNo = v("DocNo").toString().trimmed();
            QString agreementAcc = acc;
            // A document of a sub-account is measured by the agreements of that sub-account, while
            // its claims and postings are still looked up under the main account.
            if (!v("SubAccount").toString().trimmed().isEmpty()) {
                agreementAcc = sChildAcc = v("SubAccount").toString().trimmed();
                crd_GetCreditorName(sChildAcc, sChildName);
            }
            if (!agreementsOf.contains(agreementAcc)) agreementsOf.insert(agreementAcc, readAgreements(agreementAcc));
            const auto& agreements = agreementsOf[agreementAcc];
            // Without an agreement there is nothing to recalculate, so the document gets no rows
            // and no share in the total.
            if (!agreements) continue;
            // The agreements in force on the document's date; the last of
            // them is the one it is recalculated with.
            const QString date = v("TranDate").toString().trimmed();
            // The pointers lead into the vector held by agreementsOf. They stay valid because
            // nothing is inserted there before the next document.
            std::vector<const Agreement*> inForce;
            // Both end dates belong to the agreement. The dates are compared as text, which gives
            // the right order only while they are written year first with fixed-width months and
            // days.
            for (const Agreement& a : *agreements)
                if ((a.fromDate.isEmpty() || a.fromDate <= date) && (a.toDate.isEmpty() || date <= a.toDate)) inForce.push_back(&a);
            if (inForce.empty()) continue;
            for (const Agreement* a : inForce) {
                // The procedure runs once per rebate number for this creditor, however many
                // documents fall under it.
                if (!otherPerc.contains(a->rebateNo)) otherPerc.insert(a->rebateNo, rebatePerc(acc, a->rebateNo));
                GridRow& p = append(kCream);
                p.cells[1] = QStringLiteral("Rebate No.: ") + a->rebateNo;
                zeroAmounts(p);
                p.cells[9] = QStringLiteral("REBATE %");
                p.cells[kOther] = otherPerc.value(a->rebateNo);
                // A code for which the agreement has no line gets 0 percent, and so 0 in the
                // recalculation.
                for (int c = kFirstCode; c < last(); ++c) p.cells[size_t(c)] = a->percOf.value(headers_[c], 0.0);
                p.cells[size_t(last())] = codeSum(p);
            }
            // The last cream row, which is the agreement with the highest rebate number since they
            // were read in that order. It is the one used for SYSTEM RECALC.
            const size_t sRebRow = rows_.size() - 1;

            const bool invoice = v("TxTp").toString().trimmed() == QLatin1String("CRDINV");
            // Stays 0 for a debit note, whose nett is then its full amount.
            double claimed = 0;
            if (invoice) {
                claimed = claimByDoc.value(docNo);
                // The reference is tried when the document number gives 0, which is also the case
                // when its claims cancel out.
                if (claimed == 0) claimed = claimByRef.value(v("Reference").toString().trimmed());
            }
            GridRow& t = append();
            t.cells[0] = acc;
            t.cells[1] = accName;
            t.cells[2] = v("Reference").toString().trimmed();
            t.cells[3] = docNo;
            t.cells[4] = date;
            t.cells[5] = v("VATAmount").toDouble();
            // A debit note's sign is turned round, so an amount of -200 is shown and recalculated
            // as 200.
            const double incl = invoice ? v("Amount").toDouble() : v("Amount").toDouble() * -1;
            t.cells[6] = incl;
            t.cells[7] = claimed;
            // The base of the recalculation: an invoice of 1150 with 150 claimed leaves 1000.
            t.cells[8] = incl - claimed;
            t.cells[9] = QStringLiteral("TXAN CALC");
            t.cells[10] = sBranch;
            double other = 0;
            for (int c = kFirstCode; c < last(); ++c) t.cells[size_t(c)] = 0.0;
            // Entries with the same key stand next to each other in the hash, so the walk ends at
            // the first different key.
            for (auto it = postingsOf.constFind(docNo); it != postingsOf.constEnd() && it.key() == docNo; ++it) {
                const int r = it.value();
                const QString txTp = postings.value(r, QStringLiteral("TxTp")).toString().trimmed();
                double value = postings.value(r, QStringLiteral("Amount")).toDouble();
                // These two types count against the rebates: a CRDREB of 30 and a CRDRRV of 10
                // under one code leave 20.
                if (txTp == QLatin1String("CRDCLR") || txTp == QLatin1String("CRDRRV")) value = -value;
                const QString rebateCode = postings.value(r, QStringLiteral("RebateCode")).toString().trimmed();
                // A posting without a rebate code shows under Other, whatever its sign.
                if (rebateCode.isEmpty()) other += value;
                // Codes are matched to the header text, both trimmed, and several postings of one
                // code add up in its cell.
                for (int c = kFirstCode; c < last(); ++c)
                    if (headers_[c] == rebateCode) t.cells[size_t(c)] = t.cells[size_t(c)].toDouble() + value;
            }
            t.cells[kOther] = other;
            // The postings under Other stay visible in their own column but are not part of this
            // total.
            t.cells[size_t(last())] = codeSum(t);

            // Copies: appending moves the rows.
            const GridRow perc = rows_[sRebRow], calc = rows_[sRebRow + 1];
            const double nett = calc.cells[8].toDouble();
            GridRow& s = append();
            s.cells[0] = sChildAcc;
            s.cells[1] = sChildName;
            s.cells[2] = v("TxTp").toString().trimmed();
            zeroAmounts(s);
            s.cells[9] = QStringLiteral("SYSTEM RECALC");
            s.cells[10] = sBranch;
            // Starts at Other, so the percentage from GETREBATEPERC is recalculated as well,
            // though the row's total leaves it out.
            for (int c = kOther; c < last(); ++c) {
                const double p = perc.cells[size_t(c)].toDouble();
                // A nett of 1000 at 2.5 percent gives 25.00. A percentage of 0 or less gives 0.
                // Each cell is rounded by itself, so the total is a sum of rounded amounts.
                s.cells[size_t(c)] = p > 0 ? sg_RoundTo(2, nett * p / 100.0) : 0.0;
            }
            s.cells[size_t(last())] = codeSum(s);
            // Copied before the next append, after which s may refer to memory the vector has
            // given up.
            const GridRow recalc = s;
            GridRow& d = append();
            zeroAmounts(d);
            d.cells[9] = QStringLiteral("DIFFERENCE");
            // Posted less recalculated: 20 posted against 25 due gives -5, so a negative figure
            // means less was posted than the agreement yields.
            for (int c = kOther; c <= last(); ++c)
                d.cells[size_t(c)] = calc.cells[size_t(c)].toDouble() - recalc.cells[size_t(c)].toDouble();
            separator();
        }
        EndProgress();
        return true;
    }

    // The creditor's active agreements with their lines; none when it has
    // none or they cannot be read.
    std::optional<std::vector<Agreement>> readAgreements(const QString& account) {
        brt::db::ResultSet masters, lines;
        if (!crd_Open(masters,
                      QStringLiteral("SELECT * FROM CRDRebateMst WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Account = ") +
                          sg_Quoted(account) + QStringLiteral(" AND Status = 'A' ORDER BY RebateNo"),
                      QStringLiteral("999999"), QStringLiteral("CRDREBATEMST"), ReportCode(), QStringLiteral("ReadCRDTxans")) ||
            masters.rowCount() == 0)
            return std::nullopt;
        // A failed read of the lines doesn't drop the agreements. They are returned without
        // percentages, and their code columns then show 0.
        const bool linesRead = crd_Open(lines,
                                        QStringLiteral(" SELECT T0.*, T1.BRANCH FROM CRDREBATEDET T0  LEFT JOIN CRDREBATEBRCH T1  ON T0.REBATENO = "
                                                       "T1.REBATENO  AND T0.SEQNO = T1.SEQNO  WHERE T0.CO = ") +
                                            sg_Quoted(gCO) + QStringLiteral(" AND T0.Account = ") + sg_Quoted(account) +
                                            QStringLiteral(" ORDER BY T0.RecID"),
                                        QStringLiteral("999999"), QStringLiteral("CRDREBATEDET"), ReportCode(),
                                        QStringLiteral("ReadRebateDetails"));
        std::vector<Agreement> out;
        for (int r = 0; r < masters.rowCount(); ++r) {
            Agreement a{masters.value(r, QStringLiteral("RebateNo")).toString().trimmed(),
                        masters.value(r, QStringLiteral("FromDate")).toString().trimmed(),
                        masters.value(r, QStringLiteral("ToDate")).toString().trimmed(),
                        {}};
            // All lines of the account come in one read and are shared out here by rebate number.
            // The branch join can repeat a line; taking the first per code, in RecID order, keeps
            // repeats from changing the percentage.
            for (int l = 0; linesRead && l < lines.rowCount(); ++l) {
                const QString code = lines.value(l, QStringLiteral("RebateCode")).toString().trimmed();
                if (lines.value(l, QStringLiteral("RebateNo")).toString().trimmed() == a.rebateNo && !a.percOf.contains(code))
                    a.percOf.insert(code, lines.value(l, QStringLiteral("RebatePerc")).toDouble());
            }
            out.push_back(std::move(a));
        }
        return out;
    }
    // Gives 0 both when there is no row and when the call fails. The error is shown, and the run
    // goes on with the next document.
    double rebatePerc(const QString& account, const QString& rebateNo) {
        try {
            const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("EXEC GETREBATEPERC ") + sg_Quoted(gCO) + QLatin1Char(',') +
                                                      sg_Quoted(account) + QLatin1Char(',') + sg_Quoted(rebateNo) + QStringLiteral(",''"));
            return rs.rowCount() ? rs.value(0, QStringLiteral("REBATEPERC")).toDouble() : 0.0;
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("Error reading procedure GETREBATEPERC") + kCR + e.message(), ReportCode(),
                         QStringLiteral("ReadRebateDetails"));
            return 0.0;
        }
    }
    void PrintClaims(const QString& acc, const QString& from, const QString& to) {
        // Claims may follow the documents by up to 365 days, so the period is stretched at its end
        // only. If the date can't be parsed, the end stays at the To date.
        const QDate end = sg_ParseDate(to).addDays(365);
        const QString until = end.isValid() ? end.toString(QStringLiteral("yyyy/MM/dd")) : to;
        brt::db::ResultSet claims;
        if (!crd_Open(claims,
                      QStringLiteral("SELECT T0.ClaimNo, T0.ClaimDate, T0.SuppDocNo, T0.VATAmount, T0.TotalIncl FROM CRDClaimHdr T0 WHERE T0.CO = ") +
                          sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T0.Account = ") +
                          sg_Quoted(acc) + QStringLiteral(" AND T0.ClaimDate >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.ClaimDate <= ") +
                          sg_Quoted(until) + QStringLiteral(" AND T0.ClaimCode = '005' ORDER BY T0.ClaimDate"),
                      QStringLiteral("999999"), QStringLiteral("CRDCLAIMHDR"), ReportCode(), QStringLiteral("PrintCliams")) ||
            claims.rowCount() == 0)
            return;
        // The title takes column 0, above the claim numbers, so the headings start at column 1 to
        // stand over their values.
        GridRow& h = append();
        h.cells[0] = QStringLiteral("Trade Agreement Claims : ") + from + QStringLiteral(" - ") + until;
        const char* const heads[] = {"Claim Date", "Supp. Doc", "VAT Amount", "Total Incl.", "Type"};
        for (int c = 0; c < 5; ++c) h.cells[size_t(c + 1)] = QLatin1String(heads[c]);
        for (int r = 0; r < claims.rowCount(); ++r) {
            GridRow& c = append();
            // The first three values stay text. The two amounts below are stored as doubles, so
            // the view gives them two decimals and the workbook gets numbers.
            for (int i = 0; i < 3; ++i) c.cells[size_t(i)] = claims.value(r, i).toString().trimmed();
            c.cells[3] = claims.value(r, 3).toDouble();
            c.cells[4] = claims.value(r, 4).toDouble();
            c.cells[5] = QStringLiteral("TRADE AGREEMENT");
        }
    }

    // Columns 5 to 8 right, 10 centred, 11 on right; numbers with two decimals.
    Qt::Alignment alignment(int c) const {
        // Goes by column alone, so the claims block and the total row follow the alignment of the
        // document columns they stand in.
        if ((c >= 5 && c <= 8) || c >= kOther) return Qt::AlignRight | Qt::AlignVCenter;
        return c == 10 ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    }
    void showRows() { model_.reset(); }

    // The grid, its header row included, into a new workbook of one sheet:
    // each row in its colour, numbers as numbers of two decimals. A sheet
    // named after a typed account is made a name the workbook takes. A
    // failure says so on the status bar.
    bool writeWorkbook(const QString& path, const QString& sheetName) {
        WorkbookSheet sheet{sheetName, {}, {}};
        // The column titles come from headers_, so the sheet has the same width and order as the
        // grid.
        for (const QString& h : headers_) sheet.columns.push_back({h, 0, 2});
        // The rows are copied into the sheet, so the grid itself is left as it is.
        for (const GridRow& r : rows_) sheet.rows.push_back({r.cells, r.colour});
        QString error;
        if (sg_WriteWorkbook(path, {sheet}, &error)) return true;
        ShowStatus(QStringLiteral("Error"), QStringLiteral("The grid could not be exported to Excel in ") + QDir::toNativeSeparators(path) +
                                                QStringLiteral(": ") + error);
        return false;
    }

    // Exports the rows as they now stand, without a new extract; before any run that is just the
    // headers. It writes a file of its own, apart from the run's workbook.
    void dxExportToExclClick() {
        if (!sg_AskYesNo(QStringLiteral("Grid Export"), QStringLiteral("Export to Excel?"))) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString file = QDir(gRootDir + QLatin1String(kTempFolder)).filePath(QStringLiteral("RebateRecon.xlsx"));
        const bool written = writeWorkbook(file, QStringLiteral("Sheet1"));
        // Takes back the override set above. Overrides stack in Qt, so each one set needs its
        // restore, whether or not the workbook was written.
        QApplication::restoreOverrideCursor();
        // Opened only after a successful write, so a file left from an earlier export is not shown
        // as the new one.
        if (written && QFile::exists(file)) sfbrt_OpenFile(file);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR031)
