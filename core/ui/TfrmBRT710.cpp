/*
 * Looks up one form's help header and detail lines in the common database and spreads the lines
 * over three grids by their type. The first show event runs FormShow, which calls ExtractData;
 * that reads the header, then the details, and hands each recognised line to addLine. Without a
 * header row the window shrinks to a short notice, and searching is switched off. The Close button
 * and reject() share one path that hides an open search bar before the window itself goes.
 */
#include "core/ui/TfrmBRT710.h"

#include "core/ui/ModalRunner.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/GridSearchBar.h"
#include "core/ui/SysFuncUi.h"
#include "ui_TfrmBRT710.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>

namespace {

const QChar kCR = QLatin1Char('\r');
// Page numbers index parallel arrays in the constructor, grid(), addLine and ExtractData, and
// search_ as well; the order access, parameters, keys must be the same in all of them.
constexpr int kPages = 3;

// Spells out the two codes CO and BR; any other code is shown unchanged.
QString moduleText(const QString& code) {
    if (code == QLatin1String("CO")) return QStringLiteral("COMPANY");
    if (code == QLatin1String("BR")) return QStringLiteral("BRANCH");
    return code;
}

// An unknown value gives a null string, for which addLine creates no cell.
QString accessText(const QString& value) {
    if (value == QLatin1String("Y")) return QStringLiteral("Yes");
    if (value == QLatin1String("N")) return QStringLiteral("No");
    if (value == QLatin1String("S")) return QStringLiteral("Supervisor Required");
    return {};
}

}  // namespace

TfrmBRT710::TfrmBRT710(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT710>()) {
    ui->setupUi(this);
    QTableWidget* grids[kPages] = {ui->grdAccess, ui->grdParams, ui->grdKeys};
    QLayout* layouts[kPages] = {ui->layAccess, ui->layParams, ui->layKeys};
    for (int p = 0; p < kPages; ++p) {
        grids[p]->horizontalHeader()->setStretchLastSection(true);
        grids[p]->setWordWrap(true);
        search_[p] = new TGridSearchBar(grids[p], ui->pgcMain->widget(p));
        layouts[p]->addWidget(search_[p]);
    }
    // These two grids share one layout: column 3 is a narrow gap between the text and the user's
    // value in column 4, which stretches to the edge.
    for (QTableWidget* g : {ui->grdAccess, ui->grdParams}) {
        g->setColumnWidth(0, 90);
        g->setColumnWidth(1, 80);
        g->setColumnWidth(2, 420);
        g->setColumnWidth(3, 20);
    }
    ui->grdKeys->setColumnWidth(0, 90);
    ui->grdKeys->setColumnWidth(1, 120);
    for (QLabel* l : {ui->lblAccess, ui->lblParams, ui->lblKeys})
        l->setStyleSheet(QStringLiteral("QLabel { background: rgb(44, 79, 124); color: white; font-weight: bold; padding: 3px; }"));
    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmBRT710::btnCloseClick);
    connect(ui->btnSearch, &QPushButton::clicked, this, &TfrmBRT710::btnSearchClick);
    // Kept in a member because its enabled state also records whether searching is possible:
    // ExtractData turns it off, and btnSearchClick and searchAvailable test it.
    searchKey_ = new QAction(this);
    searchKey_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(searchKey_, &QAction::triggered, this, &TfrmBRT710::btnSearchClick);
    addAction(searchKey_);
}

TfrmBRT710::~TfrmBRT710() = default;

QTableWidget* TfrmBRT710::grid(int page) const {
    QTableWidget* grids[kPages] = {ui->grdAccess, ui->grdParams, ui->grdKeys};
    return page >= 0 && page < kPages ? grids[page] : nullptr;
}
TGridSearchBar* TfrmBRT710::searchBar(int page) const { return page >= 0 && page < kPages ? search_[page] : nullptr; }
int TfrmBRT710::currentPage() const { return ui->pgcMain->currentIndex(); }
// isVisibleTo ignores whether the dialog itself is on screen, so this is false only after the
// pages have been hidden explicitly.
bool TfrmBRT710::pagesShown() const { return ui->pgcMain->isVisibleTo(this); }
QString TfrmBRT710::description() const { return ui->edDescription->text(); }
QString TfrmBRT710::notes() const { return ui->memNotes->toPlainText(); }
bool TfrmBRT710::searchAvailable() const { return ui->btnSearch->isVisibleTo(this) && searchKey_->isEnabled(); }

// Loads on the first show only. xFormCode therefore has to be set before the window is shown, and
// hiding and showing it again does not repeat the queries.
void TfrmBRT710::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT710::FormShow() {
    ui->edFormCode->setText(xFormCode);
    ui->pgcMain->setCurrentIndex(0);
    ExtractData();
}

void TfrmBRT710::addLine(int page, const QStringList& cells) {
    QTableWidget* g = grid(page);
    int* counters[kPages] = {&sAccessCnt, &sParamCnt, &sKeysCnt};
    // The first line fills the first data row; each further one adds a row.
    if (g->rowCount() == 0) g->setRowCount(1);
    // Row 0 counts as free while its column 2 has no text. Once it is filled, a grid of one row
    // gives row = 1 and grows to two.
    const QTableWidgetItem* first = g->item(0, 2);
    int row = 0;
    if (first && !first->text().isEmpty()) {
        row = g->rowCount();
        g->setRowCount(row + 1);
    }
    for (int c = 0; c < cells.size(); ++c) {
        // Null cells, such as the gap column, get no item at all.
        if (cells[c].isNull()) continue;
        auto* it = new QTableWidgetItem(cells[c]);
        if (c == 0 || c == 1 || c == 4) it->setTextAlignment(page == 0 ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignHCenter));
        g->setItem(row, c, it);
    }
    // The height is fitted after the cells are in, since the wrapped text decides it.
    g->resizeRowToContents(row);
    ++*counters[page];
}

void TfrmBRT710::ExtractData() {
    // addLine only increments these counters, so they restart here together with the cleared
    // grids.
    sAccessCnt = sParamCnt = sKeysCnt = 0;
    for (int p = 0; p < kPages; ++p) sg_ClearGridRows(grid(p), false, 0);
    BrtQuery hdr(QStringLiteral("qryHelpHdr"), &cData.BrantelCommon);
    // NOLOCK lets SQL Server read without waiting for other sessions' locks, at the price of
    // possibly seeing uncommitted rows.
    hdr.SetSQL(QStringLiteral("SELECT * FROM vcHelpHdr WITH (NOLOCK) ") + QStringLiteral(" WHERE [FormCode] = ") +
               sg_Quoted(xFormCode));
    try {
        hdr.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcHelpHdr :-") + kCR + e.message(),
                     QStringLiteral("BRT710"), QStringLiteral("ExtractData"));
        return;
    }
    // No header means no notes: the details are not queried, the counters stay 0 and the notice
    // replaces the pages. Nothing here shows the pages again, so this state lasts for the life of
    // the window.
    if (hdr.Eof()) {
        ui->edDescription->setText(QLatin1String(kNoHelpNotes));
        ui->edDescription->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 237, 168); }"));
        ui->btnSearch->hide();
        searchKey_->setEnabled(false);
        ui->memNotes->setPlainText(QStringLiteral("\n") + QString(20, QLatin1Char(' ')) + QLatin1String(kNoHelpNotes));
        ui->pgcMain->hide();
        setFixedHeight(220);
        return;
    }
    ui->edFormCode->setText(hdr.FieldByName(QStringLiteral("FormCode")).AsString());
    ui->edDescription->setText(hdr.FieldByName(QStringLiteral("Description")).AsString());
    ui->memNotes->setPlainText(hdr.FieldByName(QStringLiteral("Notes")).AsString());

    BrtQuery det(QStringLiteral("qryHelpDetl"), &cData.BrantelCommon);
    det.SetSQL(QStringLiteral("SELECT * FROM vcHelpDetl WITH (NOLOCK) ") + QStringLiteral(" WHERE [FormCode] = ") +
               sg_Quoted(xFormCode) + QStringLiteral(" ORDER BY [Type], [ParamModCode] "));
    // A failure here leaves the description and notes of the header on display; only the grids
    // stay empty.
    try {
        det.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"),
                     QStringLiteral("SQL Error on Table: vcHelpHdrvcHelpDetl :-") + kCR + e.message(),
                     QStringLiteral("BRT710"), QStringLiteral("ExtractData"));
        return;
    }
    // Type A goes to the access page, P to the parameters and S to the shortcut keys; lines of any
    // other type are skipped. Within a page the lines keep the query's order by ParamModCode.
    for (; !det.Eof(); det.Next()) {
        const QString type = det.FieldByName(QStringLiteral("Type")).AsString().trimmed();
        const QString mod = det.FieldByName(QStringLiteral("ParamModCode")).AsString();
        const int num = det.FieldByName(QStringLiteral("Num")).AsInteger();
        const QString text = det.FieldByName(QStringLiteral("Notes")).AsString();
        // The user's values are looked up under the code as stored.
        if (type == QLatin1String("A"))
            addLine(0, {moduleText(mod), QString::number(num), text, QString(),
                        accessText(sfbrt_GetAccessValue(mod, num))});
        else if (type == QLatin1String("P"))
            addLine(1, {moduleText(mod), QString::number(num), text, QString(), sfbrt_GetParamValue(mod, num)});
        else if (type == QLatin1String("S"))
            addLine(2, {moduleText(mod), det.FieldByName(QStringLiteral("Shortcut")).AsString(), text});
    }
    // Opens on the first page that has lines: counts of 0, 4 and 2 select page 1. When all are 0
    // the current page stays.
    const int counts[kPages] = {sAccessCnt, sParamCnt, sKeysCnt};
    for (int p = 0; p < kPages; ++p)
        if (counts[p] > 0) {
            ui->pgcMain->setCurrentIndex(p);
            break;
        }
}

void TfrmBRT710::btnSearchClick() {
    // The button's click and the shortcut both arrive here; without notes there is no page to
    // search.
    if (!searchKey_->isEnabled()) return;
    searchBar(currentPage())->toggle();
}

// Hides one bar per call, in page order and even when its page is not the current one. With two
// bars open, the third call closes the window.
void TfrmBRT710::btnCloseClick() {
    for (TGridSearchBar* bar : search_)
        if (bar->shown()) {
            bar->hideBar();
            return;
        }
    // The base version is named explicitly: the overridden reject() calls this method, so a plain
    // reject() would recurse without end.
    QDialog::reject();
}

// QDialog sends Esc and the title bar's close button through reject(), so both follow the same
// steps as the Close button.
void TfrmBRT710::reject() { btnCloseClick(); }

// The form code is set before the modal run because the first show event already reads it.
void sfbrt_ShowFormHelp(const QString& formCode) {
    TfrmBRT710 f;
    f.xFormCode = formCode;
    f.move(sg_CentreLeft(&f, 0), sg_CentreTop(&f, 0));
    sg_RunModal(f);
}
