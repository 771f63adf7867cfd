/*
 * Shows the audit rows of one object in a grid, with a header above naming the object and
 * read-only edits below for the current row. The caller fills the x fields before the dialog is
 * shown; the show event then runs FormShow, which sets up the header, has the query text built
 * from those fields and loads the grid. The header step comes first because it may replace the
 * cost decimals with which ShowDetails formats the values. Clicks, row changes and layout changes
 * lead through showCurrent back to ShowDetails.
 */
#include "core/ui/TfrmBRT021.h"

#include "core/ui/ModalRunner.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kScreen = QStringLiteral("BRT021");
const QString kCaption = QStringLiteral("System Audit Trail");

// Grid columns: field, caption, shown.
struct Column {
    const char* field;
    const char* caption;
    bool visible;
};
// The order here is the designed column order: BuildGrid moves a field to its index in this table,
// so FIELDNAME, with four entries before it, goes to position 4. Hidden entries still get a
// caption and a position.
const Column kColumns[] = {
    {"RECID", "RecID", false},          {"FORMCODE", "Form", false},          {"STOCKCODE", "Stock Code", false},
    {"DESCRIPTION1", "Description", false}, {"FIELDNAME", "Field Name", true}, {"FIELDDESC", "Change Details", true},
    {"OLDTEXT", "Old Text", false},     {"NEWTEXT", "New Text", false},       {"OLDVALUE", "Old Value", false},
    {"NEWVALUE", "New Value", false},   {"DTOUSER", "Changed by", true},      {"DTODATE", "Change Date", true},
    {"DTOTIME", "Change Time", true},   {"LINKCODE", "Link Code", true},      {"ACCOUNT", "Account", true},
    {"DTOMACID", "Changed On Machine", true},
};

// The function-local static is constructed on first use, so a look-up can be installed whatever
// the order in which globals are initialised.
AccountNameLookup& creditorLookup() {
    static AccountNameLookup l;
    return l;
}

}  // namespace

void sg_SetCreditorNameLookup(AccountNameLookup lookup) { creditorLookup() = std::move(lookup); }

TfrmBRT021::TfrmBRT021(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kCaption);
    resize(900, 600);
    auto* main = new QVBoxLayout(this);
    header_ = new QWidget(this);
    auto* hl = new QFormLayout(header_);
    const auto ro = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    edStock_ = ro(), edLink_ = ro(), edDesc_ = ro(), edAccount_ = ro(), edName_ = ro();
    lblStock_ = new QLabel(QStringLiteral("Stock Code"), this);
    lblLink_ = new QLabel(QStringLiteral("Link Code"), this);
    hl->addRow(lblStock_, edStock_);
    hl->addRow(lblLink_, edLink_);
    hl->addRow(QStringLiteral("Description #1"), edDesc_);
    hl->addRow(QStringLiteral("Account"), edAccount_);
    hl->addRow(QStringLiteral("Name"), edName_);
    // HeaderText finds an edit by these fixed captions, so the stock edit is still "Stock Code"
    // here when its label reads "Promotion No.".
    headerEdits_ = {{QStringLiteral("Stock Code"), edStock_}, {QStringLiteral("Link Code"), edLink_},
                    {QStringLiteral("Description #1"), edDesc_}, {QStringLiteral("Account"), edAccount_},
                    {QStringLiteral("Name"), edName_}};
    main->addWidget(header_);

    auto* buttons = new QHBoxLayout;
    // One slot serves both the button and its shortcut. The shortcut belongs to the dialog, so the
    // key works whichever child has the focus.
    const auto button = [&](const char* caption, const QKeySequence& key, auto slot) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        // Without this, Enter in the dialog could press one of the buttons.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        auto* s = new QShortcut(key, this);
        connect(s, &QShortcut::activated, this, slot);
        buttons->addWidget(b);
    };
    button("Exit", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    button("Customise", QKeySequence(Qt::Key_F2), [this] { acCustomise(); });
    button("Print Grid", QKeySequence(Qt::Key_F3), [this] { acPrintGrid(); });
    button("Export to Excel", QKeySequence(Qt::Key_F4), [this] { acExportToExcel(); });
    buttons->addStretch();
    main->addLayout(buttons);

    grid_ = new BrtGrid(this);
    grid_->setScreenId(kScreen);
    grid_->setPrintTitle(kScreen + QStringLiteral(" - ") + kCaption);
    grid_->setGroupBoxVisible(false);
    grid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    main->addWidget(grid_, 1);

    auto* dl = new QFormLayout;
    // ShowDetails addresses these edits by position, 0 for Field up to 5 for New Value, so a
    // change of order must be made there too.
    for (const char* caption : {"Field", "Description", "Old Text", "New Text", "Old Value", "New Value"}) {
        auto* e = ro();
        dl->addRow(QLatin1String(caption), e);
        details_ << qMakePair(QString::fromLatin1(caption), e);
    }
    main->addLayout(dl);
    // The view's selection model follows its model; the current row is read
    // back from the grid, so a sorted or grouped grid shows the right row.
    connect(grid_->view(), &QTableView::clicked, this, [this] { showCurrent(); });
    if (auto* selection = grid_->view()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
    connect(grid_, &BrtGrid::layoutApplied, this, [this] { showCurrent(); });
}

void TfrmBRT021::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

// isHidden() tells whether the header itself was hidden; isVisible() would also be false while the
// dialog is not yet shown.
bool TfrmBRT021::HeaderVisible() const { return !header_->isHidden(); }

QString TfrmBRT021::HeaderText(const QString& caption) const {
    for (const auto& [c, e] : headerEdits_)
        if (c == caption) return e->text();
    return QString();
}

QString TfrmBRT021::DetailText(const QString& caption) const {
    for (const auto& [c, e] : details_)
        if (c == caption) return e->text();
    return QString();
}

int TfrmBRT021::RowCount() const { return grid_->filteredRowCount(); }

// Fills the description and the decimals from STKMaster. On an SQL error, which is shown, or when
// no row matches, the values set by setupHeader stay as they are.
void TfrmBRT021::loadStockDescription() {
    BrtQuery q(QStringLiteral("qryLoadDesc"), &gData.Brantel);
    QString sql = QStringLiteral("SELECT [Description1], [CostDecimal], [SellDecimal] ") +
                  QStringLiteral(" FROM STKMaster WITH (NOLOCK) ") + QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) +
                  QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND [StockCode] = ") +
                  sg_Quoted(xStockCode);
    // A blank link code does not narrow the search; the first row returned is the one used.
    if (!xLinkCode.trimmed().isEmpty()) sql += QStringLiteral(" AND [LinkCode] = ") + sg_Quoted(xLinkCode);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("800003"), QStringLiteral("SQL Error on Table: LoadDesc :-\r") + e.message(),
                     QLatin1String(kUnitSysLoadData), QStringLiteral("sld_ReturnDesc"));
        return;
    }
    if (q.Eof()) return;
    edDesc_->setText(q.FieldByName(QStringLiteral("Description1")).AsString());
    sCostDecimal = q.FieldByName(QStringLiteral("CostDecimal")).AsInteger();
    sSellDecimal = q.FieldByName(QStringLiteral("SellDecimal")).AsInteger();
}

// Starts from empty edits and 2 decimals, so nothing remains from an earlier show. Module STK
// fills the stock edits; another module fills the account edits, provided an account is given.
void TfrmBRT021::setupHeader() {
    QString name;
    sCostDecimal = sSellDecimal = 2;
    edStock_->clear(), edLink_->clear(), edDesc_->clear(), edAccount_->clear(), edName_->clear();
    lblStock_->setText(QStringLiteral("Stock Code"));
    lblLink_->show(), edLink_->show();
    if (xModCode == QLatin1String("STK")) {
        edStock_->setText(xStockCode);
        edLink_->setText(xLinkCode);
        edDesc_->setText(xDescription1);
        const bool masterForm = xFormCode.startsWith(QLatin1String("STKM")) || xFormCode.startsWith(QLatin1String("STKS"));
        // The query is skipped when a form code starting with STKM or STKS comes with a
        // description: the passed text is kept and the decimals stay 2. With another form code, a
        // row that is found replaces the passed description. A blank stock code never leads to a
        // query.
        if (!(masterForm && !xDescription1.trimmed().isEmpty()) && !xStockCode.trimmed().isEmpty())
            loadStockDescription();
        if (xFormCode.startsWith(QLatin1String("STKX"))) {
            lblStock_->setText(QStringLiteral("Promotion No."));
            lblLink_->hide(), edLink_->hide();
        }
    } else if (!xAccount.trimmed().isEmpty()) {
        edAccount_->setText(xAccount);
        try {
            if (xModCode == QLatin1String("CRD")) {
                // Calling an empty std::function throws bad_function_call, which the handler below
                // would not catch, hence the test.
                if (creditorLookup()) creditorLookup()(xAccount, name);
            } else if (xModCode == QLatin1String("DEB")) {
                deb_GetDebtorName(xAccount, name);
            } else if (xModCode == QLatin1String("UTL")) {
                name = xDescription1;
            }
        } catch (const std::runtime_error&) {
            // The look-up's own error goes no further: the header shows no name.
            name.clear();
        }
        edName_->setText(name);
    }
    // The link code alone does not count: with just that edit filled, the header is hidden.
    const bool blank = edStock_->text().trimmed().isEmpty() && edDesc_->text().trimmed().isEmpty() &&
                       edAccount_->text().trimmed().isEmpty() && edName_->text().trimmed().isEmpty();
    header_->setVisible(!blank);
}

void TfrmBRT021::FormShow() {
    setupHeader();
    sMainSQL = audit_TrailSQL({xBranch, xModCode, xFormCode, xAccount, xFieldName, xStockCode, xLinkCode, xDescription1});
    BuildGrid();
}

void TfrmBRT021::BuildGrid() {
    sg_SetCursor(QStringLiteral("BUSY"));
    brt::db::ResultSet rows;
    try {
        rows = gData.Brantel.OpenDataSet(sMainSQL);
    } catch (const brt::db::DbError& e) {
        // The cursor is reset before the message box opens, and the empty result set removes the
        // rows of an earlier load.
        sg_SetCursor(QStringLiteral("RESET"));
        grid_->setResultSet(brt::db::ResultSet());
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSAudit :-\r") + e.message(),
                     kScreen, QStringLiteral("BuildGrid"));
        return;
    }
    grid_->setResultSet(std::move(rows));
    // SYSAudit has more columns than the viewer lists: those stay hidden.
    for (const QString& name : grid_->columnOrder()) grid_->setColumnVisible(name, false);
    for (const Column& c : kColumns) {
        const QString f = QLatin1String(c.field);
        if (grid_->logicalColumn(f) < 0) continue;
        grid_->setCaption(f, QLatin1String(c.caption));
        grid_->setColumnVisible(f, c.visible);
        grid_->moveColumn(f, int(&c - kColumns));
    }
    for (const char* f : {"OLDVALUE", "NEWVALUE"}) grid_->dataModel()->setDecimals(QLatin1String(f), 2);
    // Marked after captions, visibility and order are in place and before the saved layout is
    // loaded, so the mark covers the designed state alone.
    grid_->markDesignedLayout();
    try {
        sfbrt_LoadGridLayout(*grid_, kScreen);
    } catch (const brt::db::DbError&) {
        // No saved layout to be had: the designed one stays.
    }
    sg_SetCursor(QStringLiteral("RESET"));
    if (RowCount() > 0) {
        grid_->goFirst();
        ShowDetails(0);
    }
    grid_->view()->setFocus();
}

// Turns the grid's current data row into its position among the shown rows, since ShowDetails
// expects that. With shown rows 4, 2, 7 and data row 2, it calls ShowDetails(1). Without a current
// data row, or when that row is filtered out, the details stay unchanged.
void TfrmBRT021::showCurrent() {
    const int data = grid_->currentDataRow();
    if (data < 0) return;
    const std::vector<int> shown = grid_->filteredRows();
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[size_t(i)] == data) return ShowDetails(i);
}

void TfrmBRT021::ShowDetails(int row) {
    const std::vector<int> shown = grid_->filteredRows();
    if (row < 0 || row >= int(shown.size())) return;
    // The reverse step: position 1 in the shown rows 4, 2, 7 gives data row 2, which cellValue
    // takes.
    const int r = shown[size_t(row)];
    const char* fields[] = {"FIELDNAME", "FIELDDESC", "OLDTEXT", "NEWTEXT"};
    for (int i = 0; i < 4; ++i) details_[i].second->setText(grid_->cellValue(r, QLatin1String(fields[i])).toString());
    // The value edits take the stock item's cost decimals.
    details_[4].second->setText(sg_FormatNumber(grid_->cellValue(r, QStringLiteral("OLDVALUE")).toDouble(), sCostDecimal, true));
    details_[5].second->setText(sg_FormatNumber(grid_->cellValue(r, QStringLiteral("NEWVALUE")).toDouble(), sCostDecimal, true));
}

void TfrmBRT021::acCustomise() { sfbrt_CustomiseGrid(*grid_, kScreen); }

void TfrmBRT021::acPrintGrid() { sfbrt_PrintGrid(*grid_, kScreen + QStringLiteral(" - ") + windowTitle(), QString()); }

QString TfrmBRT021::acExportToExcel() { return sfbrt_ExportGridToExcel(*grid_, kScreen); }

namespace {
// The request must be copied before the modal run, since showing the dialog builds the query from
// these fields. The dialog lives on the stack and is gone when this function returns.
void showTrail(const AuditTrailRequest& r) {
    TfrmBRT021 f;
    f.xBranch = r.xBranch;
    f.xModCode = r.xModCode;
    f.xFormCode = r.xFormCode;
    f.xAccount = r.xAccount;
    f.xFieldName = r.xFieldName;
    f.xStockCode = r.xStockCode;
    f.xLinkCode = r.xLinkCode;
    f.xDescription1 = r.xDescription1;
    sg_RunModal(f);
}
}  // namespace

void sg_InstallAuditTrailViewer() { audit_SetTrailViewer(&showTrail); }
