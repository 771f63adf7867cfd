/*
 * Shows the print-audit rows in a read-only grid and builds a fresh query for each change of
 * filter or search. The first show fills the type combo and sets sFilter; from then on a combo
 * change or a search ends in BuildGrid, which joins the filter and an optional condition to a
 * select on the session's company and branch. A search keeps the chosen type, but its condition is
 * not stored, so a later change of type drops it. loading_ marks the times when code, not the
 * user, moves the combo.
 */
#include "tools/accounts/TfrmBRT034.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmBRT034.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kProgram = QStringLiteral("BRT034");

// Field and caption pairs handed to acc_ShowColumns after a load. The query selects T0.*, so a
// further SysPrintAudit column needs just an entry here.
const std::pair<const char*, const char*> kColumns[] = {
    {"TxTpDesc", "Transaction Type"}, {"DocNo", "Document No."}, {"Comment", "Details"},   {"ModCode", "Module"},
    {"DTOUser", "DTO:User"},          {"DTODate", "DTO:Date"},   {"DTOTime", "DTO:Time"}, {"DTOMacID", "PC Name"},
    {"PrtTxTp", "Sub.Transaction Type"}, {"PrtDocNo", "Sub-Document No."},
};

}  // namespace

TfrmBRT034::TfrmBRT034(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT034>()) {
    ui->setupUi(this);
    cmbFilter_ = ui->cmbFilter;
    searchPanel_ = ui->pnlSearch;
    searchLabel_ = ui->lblSearch;
    searchText_ = ui->edSearch;
    grid_ = ui->cxGrid1;
    status_ = ui->StatusBar1;
    searchPanel_->setVisible(false);
    grid_->setScreenId(kProgram);
    grid_->setGroupBoxVisible(false);
    grid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    acc_SetUpToolDialog(this, status_, kProgram);
    // clear(), addItem() and selectCode() can fire this signal too. Without the loading_ test,
    // filling the combo would run the grid query before the start filter is set.
    connect(cmbFilter_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) FilterChanged();
    });
    connect(ui->btnSearch, &QPushButton::clicked, this, [this] { Search(searchText_->text()); });
    // Return on an empty box does nothing, while the search button passes the empty text on to
    // Search, which then closes the panel without a query.
    connect(searchText_, &QLineEdit::returnPressed, this, [this] {
        if (!searchText_->text().trimmed().isEmpty()) Search(searchText_->text());
    });
    connect(ui->btnCancelSearch, &QPushButton::clicked, this, [this] {
        searchPanel_->setVisible(false);
        grid_->view()->setFocus();
    });
    connect(ui->acSearchUser, &QAction::triggered, this, [this] { OpenSearch(QStringLiteral("User Code")); });
    connect(ui->acSearchModule, &QAction::triggered, this, [this] { OpenSearch(QStringLiteral("Module")); });
    connect(ui->acSearchDate, &QAction::triggered, this, [this] { OpenSearch(QStringLiteral("Date")); });
    connect(ui->acEscape, &QAction::triggered, this, [this] { EscapeKey(); });
    connect(ui->acExcel, &QAction::triggered, this, [this] {
        if (sg_AskYesNo(QStringLiteral("Info"), QStringLiteral("Export Grid To Excel?"))) sfbrt_ExportGridToExcel(*grid_, kProgram);
    });
}

TfrmBRT034::~TfrmBRT034() = default;

void TfrmBRT034::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt sends a show event again whenever a hidden dialog reappears; shown_ keeps the user's
    // filter and rows from being reset then.
    if (!shown_) FormShow();
}

void TfrmBRT034::FormShow() {
    shown_ = true;
    Load_FilterTxTp();
    // Load_FilterTxTp lowers loading_ at its end, so it has to be raised again before the
    // selection is made.
    loading_ = true;
    if (!xStartTxTp.trimmed().isEmpty()) {
        cmbFilter_->selectCode(xStartTxTp.trimmed());
        // Taken from the caller's code and not from the combo text, so the query uses the
        // requested type even when the combo has no entry for it.
        sFilter = xStartTxTp.trimmed();
    } else {
        cmbFilter_->setCurrentIndex(0);
        sFilter = QStringLiteral("*ALL*");
    }
    loading_ = false;
    BuildGrid();
}

void TfrmBRT034::Load_FilterTxTp() {
    loading_ = true;
    try {
        // The types of this company's rows only: another company's prints
        // are not this user's to see.
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT DISTINCT(T0.TxTp) AS TxTp, T1.[TxTpDesc] FROM SysPrintAudit T0 LEFT JOIN SysTxTp T1 "
                           "ON T1.[TxTp] = T0.[TxTp] WHERE T0.[CO] = ") +
            sg_Quoted(gCO) + QStringLiteral(" ORDER BY T0.TxTp "));
        cmbFilter_->clear();
        // Entries are built as code, dash, description, because FilterChanged gets the code back
        // from the text at the dash. The code here has to stay "*ALL*", which BuildGrid compares
        // with.
        cmbFilter_->addItem(QStringLiteral("*ALL* - All Print Audits "));
        for (int r = 0; r < rs.rowCount(); ++r)
            cmbFilter_->addItem(rs.value(r, 0).toString() + QStringLiteral(" - ") + rs.value(r, 1).toString());
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysPrintAudit :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Load_FilterTxTp"));
    }
    loading_ = false;
}

void TfrmBRT034::FilterChanged() {
    sFilter = sg_GetCode(cmbFilter_->currentText(), QStringLiteral("-"));
    BuildGrid();
}

void TfrmBRT034::BuildGrid(const QString& condition) {
    const bool all = sFilter == QLatin1String("*ALL*");
    // The limit goes with the descending RecID order below: of 5000 rows the unfiltered view gets
    // the 2000 with the highest RecID. One type alone is read without a limit.
    QString sql = (all ? QStringLiteral("SELECT TOP(2000) T0.*, T1.TxTpDesc ") : QStringLiteral("SELECT T0.*, T1.TxTpDesc ")) +
                  QStringLiteral(" FROM SysPrintAudit T0 WITH (NOLOCK)  LEFT JOIN SysTxTp T1 WITH (NOLOCK)  ON T1.[TxTp] = T0.[TxTp] "
                                 " WHERE T0.[CO] = ") +
                  sg_Quoted(gCO) + QStringLiteral("   AND T0.[Branch] = ") + sg_Quoted(gBranch);
    if (!all) sql += QStringLiteral("   AND T0.[TxTp] = ") + sg_Quoted(sFilter);
    // The condition is appended as raw SQL, so it has to begin with " AND" and carry values that
    // are already quoted, as Search does.
    if (!condition.trimmed().isEmpty()) sql += condition;
    sql += QStringLiteral(" ORDER BY T0.[RecID] DESC ");
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Extracting Data. Please Wait..."), status_, 1);
    sg_SetCursor(QStringLiteral("BUSY"));
    brt::db::ResultSet rows;
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_SetCursor(QStringLiteral("RESET"));
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSPrintAudit :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
        // Empties the grid, so that rows of the previous filter do not stand under the new one
        // after a failed query.
        grid_->setResultSet(brt::db::ResultSet());
        return;
    }
    grid_->setResultSet(std::move(rows));
    acc_ShowColumns(*grid_, {std::begin(kColumns), std::end(kColumns)});
    sg_SetCursor(QStringLiteral("RESET"));
    sg_ClearStatusPanel(status_, 1);
    grid_->view()->setFocus();
}

void TfrmBRT034::OpenSearch(const QString& kind) {
    searchLabel_->setText(kind);
    searchText_->setPlaceholderText(kind == QLatin1String("Date") ? QStringLiteral("YYYY/MM/DD") : QString());
    searchPanel_->setVisible(true);
    searchText_->setFocus();
}

void TfrmBRT034::Search(const QString& text) {
    searchText_->setText(text);
    searchPanel_->setVisible(false);
    if (text.trimmed().isEmpty()) {
        grid_->view()->setFocus();
        return;
    }
    const QString kind = searchLabel_->text();
    // The label text set by OpenSearch is the only record of what is searched; a kind other than
    // the first two falls through to the date column. "Module" with "CRD" searches T0.[ModCode].
    const QString column = kind == QLatin1String("User Code") ? QStringLiteral("DTOUser")
                           : kind == QLatin1String("Module")  ? QStringLiteral("ModCode")
                                                              : QStringLiteral("DTODate");
    BuildGrid(QStringLiteral(" AND T0.[") + column + QStringLiteral("] LIKE ") + sg_QuotedLike(QString(), text.trimmed(), QStringLiteral("%")));
}

void TfrmBRT034::EscapeKey() {
    // With the panel open the first Escape just hides it, and a second one closes the dialog.
    if (searchPanel_->isVisible())
        searchPanel_->setVisible(false);
    else
        close();
}

int TfrmBRT034::RowCount() const { return grid_->filteredRowCount(); }

QString TfrmBRT034::CellText(int row, const QString& field) const {
    // Row numbers count the rows left by the grid's own filter and are mapped to result rows: with
    // filteredRows {4, 9}, row 1 reads result row 9 and row 2 gives an empty string.
    const std::vector<int> shown = grid_->filteredRows();
    if (row < 0 || row >= int(shown.size())) return QString();
    return grid_->cellText(shown[size_t(row)], field);
}

// isVisibleTo also answers true for an opened panel while the dialog itself is not on screen,
// where isVisible would say false.
bool TfrmBRT034::SearchShown() const { return searchPanel_->isVisibleTo(const_cast<TfrmBRT034*>(this)); }
QString TfrmBRT034::SearchKind() const { return searchLabel_->text(); }
