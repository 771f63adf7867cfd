/*
 * Lists release notes from the common database, opens the chosen note, picture or PDF, and can
 * first copy notes from a remote server into that database. The list loads itself while being
 * constructed: cloud settings first, then the grid. Each grid row is tied to its PDF by position
 * and to its note by a hidden RecID, which the note and picture dialogs use to query their own
 * data. Those two load when first shown, so xRecID must be set before that. Picture and PDF bytes
 * pass through the global gSharedStream, which each use overwrites.
 */
#include "core/ui/TfrmCMN100.h"

#include "core/ui/ModalRunner.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/TfrmBRT700.h"
#include "ui_TfrmCMN100.h"
#include "ui_TfrmCMN100A.h"
#include "ui_TfrmCMN100B.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QTableWidget>

namespace {

const QChar kCR = QLatin1Char('\r');
// In bytes, and the same limit as the DATALENGTH tests in the queries: 100 bytes count as no blob,
// 101 as one. Change them together.
constexpr int kBlobPresent = 100;  // a blob counts when longer than this
const QString kTitle = QStringLiteral("Brantel SystemUpgrades : Release Notes");

// Grid columns and the query columns they show (the hidden ones last).
struct Column {
    // Name of the query column; an empty name leaves the cell without an item.
    const char* field;
    bool visible;
};
// An entry's position is its grid column. ReleaseDate at 0, Title at 4 and RecID at 8 are also
// addressed by number elsewhere, so moving an entry means changing those numbers too.
const Column kColumns[] = {
    {"ReleaseDate", true}, {"TaskID", true}, {"ModCode", true},   {"Version", true}, {"Title", true},
    {"TaskType", true},    {"ImageLoaded", true}, {"ReleaseID", true}, {"RecID", false}, {"", false},
    {"", false},           {"", false},           {"", false},         {"", false},      {"", false},
    {"CustID", false},
};
constexpr int kRecIDColumn = 8;

// Builds the inside of a VALUES list: each value goes through sg_Quoted and commas join them. The
// values must stand in the same order as the INSERT's column names, as nothing here checks it.
QString joined(const QStringList& values) {
    QStringList q;
    for (const QString& v : values) q << sg_Quoted(v);
    return q.join(QLatin1Char(','));
}

}  // namespace

// ---- the list ----

TfrmCMN100::TfrmCMN100(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCMN100>()) {
    ui->setupUi(this);
    ui->StatusBar1->addPanel(QStringLiteral("CMN100"), 70);
    ui->StatusBar1->addPanel(kTitle, 330);
    ui->StatusBar1->addPanel(QString(), 200, true);
    sg_SetStatusPanel(QStringLiteral("Msg"), kTitle, ui->StatusBar1, 1);
    // The column count is not set in code, so the form must supply all 16 columns of the table
    // above.
    for (int c = 0; c < int(std::size(kColumns)); ++c) ui->grdNotes->setColumnHidden(c, !kColumns[c].visible);
    ui->grdNotes->setColumnWidth(4, 380);
    ui->grdNotes->horizontalHeader()->setStretchLastSection(true);
    connect(ui->dxViewNote, &QPushButton::clicked, this, &TfrmCMN100::dxViewNoteClick);
    // The slot ignores the cell's position and reads the current row, which the first click of the
    // pair has already set.
    connect(ui->grdNotes, &QTableWidget::cellDoubleClicked, this, &TfrmCMN100::dxViewNoteClick);
    connect(ui->dxMyNotes, &QPushButton::clicked, this, &TfrmCMN100::dxMyNotesClick);
    connect(ui->dxRestore, &QPushButton::clicked, this, &TfrmCMN100::dxRestoreClick);
    connect(ui->dxViewPDF, &QPushButton::clicked, this, &TfrmCMN100::dxViewPDFClick);
    connect(ui->dxRefresh, &QPushButton::clicked, this, &TfrmCMN100::btnRefreshNotesClick);
    connect(ui->dxExit, &QPushButton::clicked, this, &QDialog::accept);
    auto* pdf = new QAction(this);
    pdf->setShortcut(Qt::Key_F7);
    connect(pdf, &QAction::triggered, this, &TfrmCMN100::dxViewPDFClick);
    addAction(pdf);
    // Kept as a member because its enabled state gates the whole refresh: FormShow sets it, and
    // btnRefreshNotesClick tests it whether F11 or the button made the call.
    refreshKey_ = new QAction(this);
    refreshKey_->setShortcut(Qt::Key_F11);
    connect(refreshKey_, &QAction::triggered, this, &TfrmCMN100::btnRefreshNotesClick);
    addAction(refreshKey_);
    // Must come last: it uses refreshKey_ and, through BuildGrid, the status panels created above.
    FormShow();
}

TfrmCMN100::~TfrmCMN100() = default;

QTableWidget* TfrmCMN100::grid() const { return ui->grdNotes; }
// isVisibleTo tells whether the group would show once the dialog does, so the answer is right even
// before the dialog is on screen, when isVisible() would be false.
bool TfrmCMN100::functionsShown() const { return ui->grpFunctions->isVisibleTo(this); }
bool TfrmCMN100::filtersShown() const { return ui->grpFilters->isVisibleTo(this); }
bool TfrmCMN100::refreshKeyEnabled() const { return refreshKey_->isEnabled(); }
QString TfrmCMN100::customerText() const { return ui->lblCustomer->isVisibleTo(this) ? ui->lblCustomer->text() : QString(); }
int TfrmCMN100::progress() const { return progress_; }

void TfrmCMN100::modal(QDialog& d) { sg_RunModal(d); }

// An Enter that reaches the dialog opens the current note; passed on to QDialog it would press the
// default button instead.
void TfrmCMN100::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        dxViewNoteClick();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc closes
}

// Sets the form up for this customer and loads the full list. The settings come first because they
// decide whether the refresh is offered; customer number 0 means there is nothing to filter by, so
// the filter controls and the label go.
void TfrmCMN100::FormShow() {
    Get_CloudSettings();
    ui->lblCustomer->setText(QStringLiteral("Customer ID : ") + QString::number(gCustomerID));
    sFilterOn = false;
    // A failed query, a missing row and a host of only spaces all end as no cloud here.
    const bool cloud = !sCloudHost.trimmed().isEmpty();
    ui->grpFunctions->setVisible(cloud);
    refreshKey_->setEnabled(cloud);
    if (gCustomerID == 0) {
        ui->grpFilters->hide();
        ui->dxMyNotes->setEnabled(false);
        ui->lblCustomer->hide();
    }
    BuildGrid();
}

bool TfrmCMN100::Get_CloudSettings() {
    // Cleared before the query so that a failure cannot leave an earlier call's settings in use.
    // FormShow ignores the returned bool and looks at the host alone.
    sCloudConnector.clear();
    sCloudHost.clear();
    sCloudUser.clear();
    sCloudPassword.clear();
    BrtQuery q(QStringLiteral("qryCloud"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT * FROM vcControl WITH (NOLOCK) ") + QStringLiteral(" WHERE Code = ") +
             sg_Quoted(QStringLiteral("CLOUDSVR")));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcControl :-") + kCR + e.message(),
                     QStringLiteral("CMN100"), QStringLiteral("Get_CloudSettings"));
        return false;
    }
    if (q.Eof()) return false;
    sCloudConnector = q.FieldByName(QStringLiteral("DBConnector")).AsString();
    sCloudHost = q.FieldByName(QStringLiteral("Details")).AsString();
    sCloudUser = q.FieldByName(QStringLiteral("DBUser")).AsString();
    sCloudPassword = q.FieldByName(QStringLiteral("DBPswd")).AsString();
    return true;
}

// Refills the grid and pdfs_ together, so that row r of the one matches entry r of the other;
// sorting the grid on screen would break that pairing. After a failed query both are empty.
void TfrmCMN100::BuildGrid() {
    sg_SetCursor(QStringLiteral("BUSY"));
    ui->grdNotes->setRowCount(0);
    pdfs_.clear();
    // The inner join gives one row per note, each with its release's PDF: a release with three
    // notes fills three rows and three entries in pdfs_, and one without notes is not listed. The
    // server works out ImageLoaded, so the pictures themselves are not fetched for the list.
    QString sql = QStringLiteral("SELECT T1.RecID, T0.ReleaseID, T0.ReleaseDate, T0.Version, T1.ModCode, ") +
                  QStringLiteral(" T1.CustID, T1.TaskID, T1.Title, T1.TaskType, T0.PDFImage, ") + QStringLiteral(" CASE ") +
                  QStringLiteral("  WHEN DATALENGTH(T1.Images) > 100 ") + QStringLiteral("   THEN ") +
                  sg_Quoted(QStringLiteral("Y")) + QStringLiteral("   ELSE ") + sg_Quoted(QStringLiteral("N")) +
                  QStringLiteral(" END AS ImageLoaded ") + QStringLiteral(" FROM vcSysUpgradeHdr T0 WITH (NOLOCK) ") +
                  QStringLiteral(" INNER JOIN vcSysUpgradeDet T1 WITH (NOLOCK) ") + QStringLiteral(" ON T0.Suite = T1.Suite ") +
                  QStringLiteral(" AND T0.ReleaseID = T1.ReleaseID ");
    // This extends the join's ON clause, which filters like a WHERE only while the join is an
    // inner one; with an outer join, the other releases would come back.
    if (sFilterOn) sql += QStringLiteral(" AND T1.CustID = ") + QString::number(gCustomerID);
    sql += QStringLiteral(" ORDER BY T0.ReleaseID DESC, T1.ModCode, T1.TaskID ");
    BrtQuery q(QStringLiteral("qryNotes"), &cData.BrantelCommon);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSysUpgradeHdr :-") + kCR + e.message(),
                     QStringLiteral("CMN100"), QStringLiteral("BuildGrid"));
        sg_SetCursor(QStringLiteral("RESET"));
        return;
    }
    // The rows must exist before the loop, since setItem does not add any.
    ui->grdNotes->setRowCount(q.RecordCount());
    for (int r = 0; !q.Eof(); q.Next(), ++r) {
        // Columns 9 to 14 have no field and get no item, so item() returns null for them.
        for (int c = 0; c < int(std::size(kColumns)); ++c)
            if (*kColumns[c].field)
                ui->grdNotes->setItem(r, c, new QTableWidgetItem(q.FieldByName(QLatin1String(kColumns[c].field)).AsString()));
        pdfs_.push_back(q.FieldByName(QStringLiteral("PDFImage")).AsBytes());
    }
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    // With no rows the current row stays at -1, the value the view handlers test for before they
    // touch a cell.
    if (ui->grdNotes->rowCount() > 0) ui->grdNotes->selectRow(0);
    ui->grdNotes->setFocus();
    sg_SetCursor(QStringLiteral("RESET"));
}

void TfrmCMN100::dxMyNotesClick() {
    // FormShow disables the button in this case, but a direct call would still filter on customer
    // 0.
    if (gCustomerID == 0) return;
    sFilterOn = true;
    BuildGrid();
}

void TfrmCMN100::dxRestoreClick() {
    sFilterOn = false;
    BuildGrid();
}

void TfrmCMN100::dxViewNoteClick() {
    const int r = ui->grdNotes->currentRow();
    if (r < 0) return;
    TfrmCMN100A note(this);
    // Set before modal(), because showing the note is what starts its query.
    note.xRecID = ui->grdNotes->item(r, kRecIDColumn)->text();
    // The date belongs to the release header, which the note's own query does not read, so it is
    // handed over from the grid.
    note.setReleaseDate(ui->grdNotes->item(r, 0)->text());
    modal(note);
}

void TfrmCMN100::dxViewPDFClick() {
    const int r = ui->grdNotes->currentRow();
    if (r < 0) return;
    // Emptied first so that bytes from an earlier PDF or picture do not remain when the row has no
    // entry.
    gSharedStream.clear();
    if (size_t(r) < pdfs_.size()) gSharedStream = pdfs_[size_t(r)];
    TfrmBRT700 viewer(this);
    modal(viewer);
}

// Copies the remote headers marked for download and, under each, the notes of this suite. Rows
// already held are updated and others inserted, so the copy can be repeated without doubling them.
// A failed header query ends the refresh, while a failed notes query skips only that release's
// notes.
bool TfrmCMN100::btnRefreshNotesClick() {
    if (!refreshKey_->isEnabled()) return false;
    MessageStatusBar* bar = ui->StatusBar1;
    sg_ClearStatusPanel(bar, 1);
    if (!sg_AskYesNo(QStringLiteral("Cloud Download"), QStringLiteral("Refresh Release Notes ?"))) return false;
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Connecting to the Cloud...."), bar, 1);
    try {
        gData.ConnectDB_Remote(sCloudConnector, sCloudHost, QStringLiteral("N"), sCloudPassword, sCloudUser,
                               QLatin1String(kCloudDatabase));
    } catch (const brt::db::DbError& e) {
        gLastError = e.message();
        sg_ShowErrorBox(e.message());
    }
    // The connection's state decides, not the exception, so an attempt that fails without throwing
    // also stops here.
    if (!gData.RemoteDB.Connected()) {
        sg_ShowError(QStringLiteral("999-99"), gLastError, QStringLiteral("CMN100"), QStringLiteral("btnRefreshNotesClick"));
        sg_ClearStatusPanel(bar, 1);
        return false;
    }
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Connecting to the Cloud....CONNECTED"), bar, 1);
    BrtQuery& hdr = gData.remQuery1;
    hdr.SetSQL(QStringLiteral("SELECT * FROM vcSysUpgradeHdr WITH (NOLOCK)") + QStringLiteral(" WHERE Download = ") +
               sg_Quoted(QStringLiteral("Y")) + QStringLiteral(" ORDER BY ReleaseID DESC "));
    try {
        hdr.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSysUpgrades :-") + kCR + e.message(),
                     QStringLiteral("CMN100"), QString());
        gData.CloseDB_Remote();
        return false;
    }
    const auto f = [](const BrtQuery& q, const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    // Sends a blob as a parameter in its own UPDATE, since the batches carry their values as
    // quoted text. The row must already exist, so this is called after cmn_ExecSQL.
    const auto setBlob = [](const QString& sql, const QByteArray& blob) {
        BrtQuery u(QStringLiteral("qryBlob"), &cData.BrantelCommon);
        u.SetSQL(sql);
        u.SetParam(QStringLiteral("imgBlob"), blob);
        try {
            u.ExecSQL();
        } catch (const brt::db::DbError&) {
            // As the batches here, a failed picture does not stop the copy.
        }
    };
    const int total = hdr.RecordCount();
    progress_ = 0;
    bar->setPanelText(2, QStringLiteral("0%"));
    for (int n = 1; !hdr.Eof(); hdr.Next(), ++n) {
        // Whole per cent, rounded down: the third of 8 headers gives 3 * 100 / 8 = 37, and the
        // last gives 100. With no headers the loop body, and so the division, is not reached.
        progress_ = n * 100 / total;
        bar->setPanelText(2, QString::number(progress_) + QLatin1Char('%'));
        // The loop holds the user interface thread; without this the percentage would not be
        // repainted until the end.
        QCoreApplication::processEvents();
        const QString id = f(hdr, "ReleaseID");
        // One statement that updates the release if its ReleaseID is held and inserts it if not.
        // Suite and Download are written only by the insert, so an update leaves the local values
        // as they are.
        sg_AddSQL(QStringLiteral("IF EXISTS ( ") + QStringLiteral("SELECT RECID FROM vcSysUpgradeHdr  WITH (NOLOCK)") +
                      QStringLiteral(" WHERE ReleaseID = ") + sg_Quoted(id) + QStringLiteral(" ) ") +
                      QStringLiteral("UPDATE vcSysUpgradeHdr SET ") + QStringLiteral("[Version] = ") +
                      sg_Quoted(f(hdr, "Version")) + QStringLiteral(",") + QStringLiteral("[ReleaseDate] = ") +
                      sg_Quoted(f(hdr, "ReleaseDate")) + QStringLiteral(",") + QStringLiteral("[UploadDate] = ") +
                      sg_Quoted(f(hdr, "UploadDate")) + QStringLiteral(",") + QStringLiteral("[UploadTime] = ") +
                      sg_Quoted(f(hdr, "UploadTime")) + QStringLiteral(" WHERE ReleaseID = ") + sg_Quoted(id) +
                      QStringLiteral(" ELSE ") + QStringLiteral("INSERT INTO vcSysUpgradeHdr ( ") +
                      QStringLiteral("[Suite], [ReleaseID], [Version], [ReleaseDate], [UploadDate], [UploadTime], [Download]  ") +
                      QStringLiteral(" ) VALUES ( ") +
                      joined({f(hdr, "Suite"), id, f(hdr, "Version"), f(hdr, "ReleaseDate"), f(hdr, "UploadDate"),
                              f(hdr, "UploadTime"), f(hdr, "Download")}) +
                      QStringLiteral(")"),
                  QStringLiteral("NEW"));
        cData.cmn_ExecSQL();
        const QByteArray pdf = hdr.FieldByName(QStringLiteral("PDFImage")).AsBytes();
        // A missing or tiny remote PDF leaves whatever the local row already holds.
        if (pdf.size() > kBlobPresent)
            setBlob(QStringLiteral("UPDATE vcSysUpgradeHdr SET ") + QStringLiteral(" PDFImage = :imgBlob") +
                        QStringLiteral(" WHERE ReleaseID = ") + sg_Quoted(id),
                    pdf);
        // A second query object, because hdr is still being stepped through.
        BrtQuery& det = gData.remQuery2;
        det.SetSQL(QStringLiteral("SELECT * FROM vcSysUpgradeDet  WITH (NOLOCK)") + QStringLiteral(" WHERE ReleaseID = ") +
                   sg_Quoted(id) + QStringLiteral(" ORDER BY RecID"));
        try {
            det.Open();
        } catch (const brt::db::DbError& e) {
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSysUpgrades :-") + kCR + e.message(),
                         QStringLiteral("CMN100"), QStringLiteral("Download_Release_Details"));
            // The header is stored by now; only this release's notes are passed over, and the loop
            // goes on to the next release.
            continue;
        }
        for (; !det.Eof(); det.Next()) {
            // Notes are kept per suite: a note of another suite would be
            // inserted again at every refresh.
            if (f(det, "Suite").trimmed() != gSuite) continue;
            const QString ticket = f(det, "TaskID");
            // Shared by the EXISTS test, the UPDATE and the picture's UPDATE, so that all three
            // mean the same row. It starts with a space because it is appended straight to other
            // text.
            const QString key = QStringLiteral(" WHERE Suite = ") + sg_Quoted(gSuite) + QStringLiteral(" AND ReleaseID = ") +
                                sg_Quoted(id) + QStringLiteral(" AND TaskID = ") + sg_Quoted(ticket);
            // As with the header, update or insert by key. TaskType is written only by the insert.
            sg_AddSQL(QStringLiteral("IF EXISTS ( ") + QStringLiteral("SELECT RECID FROM vcSysUpgradeDet  WITH (NOLOCK)") + key +
                          QStringLiteral(" ) ") + QStringLiteral("UPDATE vcSysUpgradeDet SET ") +
                          QStringLiteral("[ModCode] = ") + sg_Quoted(f(det, "ModCode")) + QStringLiteral(",") +
                          QStringLiteral("[TaskID] = ") + sg_Quoted(ticket) + QStringLiteral(",") +
                          QStringLiteral("[Title] = ") + sg_Quoted(f(det, "Title")) + QStringLiteral(",") +
                          QStringLiteral("[CustID] = ") + sg_Quoted(f(det, "CustID")) + QStringLiteral(",") +
                          QStringLiteral("[Notes] = ") + sg_Quoted(f(det, "Notes")) + key + QStringLiteral(" ELSE ") +
                          QStringLiteral("INSERT INTO vcSysUpgradeDet ( ") +
                          QStringLiteral("[Suite], [ReleaseID], [ModCode], [TaskID], [TaskType], [Title], ") +
                          QStringLiteral("[CustID], [Notes]   ") + QStringLiteral(" ) VALUES ( ") +
                          joined({gSuite, id, f(det, "ModCode"), ticket, f(det, "TaskType"), f(det, "Title"),
                                  f(det, "CustID"), f(det, "Notes")}) +
                          QStringLiteral(")"),
                      QStringLiteral("NEW"));
            cData.cmn_ExecSQL();
            const QByteArray image = det.FieldByName(QStringLiteral("Images")).AsBytes();
            // Same limit as for the PDF: a small or absent picture does not overwrite a stored
            // one.
            if (image.size() > kBlobPresent)
                setBlob(QStringLiteral("UPDATE vcSysUpgradeDet SET ") + QStringLiteral(" Images = :imgBlob") + key, image);
        }
    }
    sg_ClearStatusPanel(bar, 1);
    sg_SetStatusPanel(QStringLiteral("Msg"), QStringLiteral("Release Notes Refreshedfrom the Cloud"), bar, 1);
    bar->setPanelText(2, QString());
    gData.Close_Query_Remote();
    gData.CloseDB_Remote();
    // The list is read back from the common database, not from the remote rows, and sFilterOn
    // still applies, so a customer filter survives the refresh.
    BuildGrid();
    return true;
}

// ---- one note ----

TfrmCMN100A::TfrmCMN100A(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCMN100A>()) {
    ui->setupUi(this);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnEnlarge, &QPushButton::clicked, this, &TfrmCMN100A::btnEnlargeClick);
    // Stays hidden until FormShow has decoded a picture worth enlarging.
    ui->btnEnlarge->hide();
}

TfrmCMN100A::~TfrmCMN100A() = default;

void TfrmCMN100A::setReleaseDate(const QString& date) { ui->edReleaseDate->setText(date); }

void TfrmCMN100A::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog reappears, but the note is loaded once. FormShow
    // sets the flag as well, so calling it before the dialog is shown does not cause a second
    // load.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Looks a line edit up by its object name, so renaming one in the form changes what callers must
// pass. The notes box is not a line edit and is handled apart; an unknown name gives an empty
// string.
QString TfrmCMN100A::field(const QString& name) const {
    if (name == QLatin1String("memNotes")) return ui->memNotes->toPlainText();
    const auto* e = findChild<QLineEdit*>(name);
    return e ? e->text() : QString();
}
QString TfrmCMN100A::moduleCode() const { return ui->cmbModule->currentCode(); }
bool TfrmCMN100A::pictureShown() const { return !ui->imgNote->pixmap().isNull(); }
bool TfrmCMN100A::enlargeShown() const { return ui->btnEnlarge->isVisibleTo(this); }

void TfrmCMN100A::FormShow() {
    shown_ = true;
    // The modules must be in the combo before selectCode looks for the note's one at the end.
    slc_LoadCombo(QStringLiteral("vcModules"), *ui->cmbModule, QStringLiteral("N"), QStringLiteral("S"));
    BrtQuery q(QStringLiteral("qryNote"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT *, ") + QStringLiteral(" CASE ") + QStringLiteral("  WHEN DATALENGTH(Images) > 100 ") +
             QStringLiteral("   THEN ") + sg_Quoted(QStringLiteral("Y")) + QStringLiteral("   ELSE ") +
             sg_Quoted(QStringLiteral("N")) + QStringLiteral(" END AS ImageLoaded ") +
             QStringLiteral(" FROM vcSysUpgradeDet WITH (NOLOCK) ") + QStringLiteral(" WHERE RecID = ") + sg_Quoted(xRecID));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSysUpgradeDet :-") + kCR + e.message(),
                     QStringLiteral("CMN100A"), QStringLiteral("FormShow"));
        return;
    }
    // A note that is no longer there leaves the fields blank, without a message.
    if (q.Eof()) return;
    ui->btnEnlarge->hide();
    const auto f = [&q](const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    ui->edTicket->setText(f("TaskID"));
    ui->edTitle->setText(f("Title"));
    ui->memNotes->setPlainText(f("Notes"));
    ui->edType->setText(f("TaskType"));
    const QByteArray image = q.FieldByName(QStringLiteral("Images")).AsBytes();
    // Y already means more than 100 bytes, but the picture appears only if Qt can decode it too;
    // otherwise the label stays empty and Enlarge stays hidden.
    if (f("ImageLoaded") == QLatin1String("Y") && !image.isEmpty()) {
        gSharedStream = image;
        QPixmap pm;
        // The picture's format is read from its content.
        if (pm.loadFromData(gSharedStream)) {
            // Fits the picture into the label, or into 640 x 160 if the label is at most 10 pixels
            // wide. The proportions are kept: 1280 x 640 in that fallback becomes 320 x 160.
            ui->imgNote->setPixmap(pm.scaled(ui->imgNote->width() > 10 ? ui->imgNote->size() : QSize(640, 160),
                                             Qt::KeepAspectRatio, Qt::SmoothTransformation));
            ui->btnEnlarge->show();
        }
    }
    // Copied out before the query is closed. A blank code leaves the combo as it was loaded.
    const QString mod = f("ModCode");
    q.Close();
    if (!mod.trimmed().isEmpty()) ui->cmbModule->selectCode(mod.trimmed());
}

void TfrmCMN100A::btnEnlargeClick() {
    TfrmCMN100B big(this);
    // Only the key is passed on: the large view reads the stored picture again, as the label here
    // holds a scaled copy.
    big.xRecID = xRecID;
    sg_RunModal(big);
}

// ---- the picture ----

TfrmCMN100B::TfrmCMN100B(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCMN100B>()) {
    ui->setupUi(this);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmCMN100B::~TfrmCMN100B() = default;

void TfrmCMN100B::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow sets the flag before its query, so a failed load is not tried again when the dialog
    // reappears.
    if (!shown_) FormShow();
}


// Loads the picture by xRecID and shows it unscaled. A missing row, an empty blob or data that Qt
// cannot decode leaves the label unchanged without a message; only a database error is reported.
void TfrmCMN100B::FormShow() {
    shown_ = true;
    BrtQuery q(QStringLiteral("qryImage"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT images ") + QStringLiteral(" FROM vcSysUpgradeDet WITH (NOLOCK) ") +
             QStringLiteral(" WHERE RecID = ") + sg_Quoted(xRecID));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: vcSysUpgradeDet :-") + kCR + e.message(),
                     QStringLiteral("CMN100B"), QStringLiteral("FormShow"));
        return;
    }
    if (q.Eof()) return;
    const QByteArray image = q.FieldByName(QStringLiteral("images")).AsBytes();
    if (image.isEmpty()) return;
    gSharedStream = image;
    QPixmap pm;
    if (pm.loadFromData(gSharedStream)) ui->imgNote->setPixmap(pm);
}
