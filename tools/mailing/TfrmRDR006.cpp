/*
 * Collects the criteria for debtor statements and starts the two windows that work with them,
 * TfrmRDR006A for the extract and TfrmRDR006C for the run. FormShow sets the defaults and creates
 * the work table, whose name goes to both windows; closeEvent drops it. Criteria travel in the
 * shared gRetInteger and gRetText slots, so these are cleared, then filled, and only then is the
 * window opened. PrintPreview calls ValidateCriteria first, because that also sets the message and
 * the pause count it passes on.
 */
#include "tools/mailing/TfrmRDR006.h"

#include "core/SessionState.h"
#include "core/SysConfig.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/NavBar.h"
#include "core/ui/ScrollPanel.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/SysReport.h"
#include "reporting/run/SysTempTables.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"
#include "tools/mailing/StatementMailing.h"
#include "tools/mailing/TfrmBRT038.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kCode = QStringLiteral("RDR006");
// The main window's menu, toolbar and status bar and the window's own frame.
constexpr int kMainWindowFrame = 210;
// ValidateCriteria turns the position in this list into a count, so the order must match its
// counts array.
const char* const kPauseItems[] = {"A - After Each Statement", "B - After Every 5 Statements", "C - After Every 10 Statements",
                                   "D - After Every 20 Statements", "E - After Every 50 Statements"};

QTextEdit* memo(QWidget* parent) {
    auto* m = new QTextEdit(parent);
    // Pasted text loses its formatting, as only plain text is passed on.
    m->setAcceptRichText(false);
    // At most 5000 characters.
    QObject::connect(m, &QTextEdit::textChanged, m, [m] {
        // Setting the text fires textChanged again. The second pass finds exactly 5000 characters
        // and stops, so 5001 are cut once and there is no endless loop.
        if (m->toPlainText().size() > 5000) m->setPlainText(m->toPlainText().left(5000));
    });
    return m;
}

}  // namespace

// Only builds and connects the controls. Their values come from FormShow on the first show, which
// needs the session's branch and period.
TfrmRDR006::TfrmRDR006(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmRDR006"));
    setWindowTitle(QStringLiteral("Debtor Transaction Statements (eMail Utility)"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* nav = new NavBar(this);
    QGroupBox* options = nav->addGroup(QStringLiteral("Options"), QStringLiteral("Options"));
    nav->addItem(options, QStringLiteral("dxPrint"), QStringLiteral("Print/Preview"), [this] { PrintPreview(); });
    nav->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { ExitKey(); });
    QGroupBox* functions = nav->addGroup(QStringLiteral("Functions"), QStringLiteral("Functions"));
    nav->addItem(functions, QStringLiteral("dxExtract"), QStringLiteral("Extract Debtors"), [this] { ExtractDebtors(); });
    acc_Shortcut(this, Qt::Key_F10, [this] { PrintPreview(); });
    acc_Shortcut(this, Qt::Key_F2, [this] { ExtractDebtors(); });
    acc_Shortcut(this, Qt::Key_Escape, [this] { ExitKey(); });
    body->addWidget(nav);

    // The criteria scroll when the window is lower than they are (a
    // 1366x768 screen); the navigation and the status bar stay in view.
    scroll_ = new ScrollPanel(this);
    scroll_->setObjectName(QStringLiteral("scrCriteria"));
    // Lets the criteria grow with the window; without it they would keep their own size inside the
    // scroll area.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* criteria = new QWidget(scroll_);
    scroll_->setWidget(criteria);
    body->addWidget(scroll_, 1);
    auto* right = new QVBoxLayout(criteria);
    auto* title = new QLabel(QStringLiteral("D E B T O R S    S T A T E M E N T S"), this);
    title->setAlignment(Qt::AlignCenter);
    right->addWidget(title);
    auto* info = new QLabel(QStringLiteral("The statements are created as PDF files, saved with their attachments in the \"PDF\" "
                                           "sub-folder of the program's local folder and e-mailed to the debtor."),
                            this);
    info->setWordWrap(true);
    right->addWidget(info);

    auto* form = new QFormLayout;
    cmbBranch = new BrtComboBox(this);
    form->addRow(QStringLiteral("Source Branch"), cmbBranch);
    // Builds one period row and stores the new fields in the members passed by reference. A null
    // `pick` means no button: the To Period has none and opens its selection by a click in the
    // field, through the event filter.
    const auto period = [&](const QString& caption, QLineEdit*& ap, QLineEdit*& dates, QPushButton** pick) {
        auto* row = new QHBoxLayout;
        ap = new QLineEdit(this);
        ap->setMaximumWidth(80);
        dates = new QLineEdit(this);
        dates->setReadOnly(true);
        row->addWidget(ap);
        if (pick) {
            *pick = new QPushButton(QStringLiteral("..."), this);
            (*pick)->setMaximumWidth(30);
            row->addWidget(*pick);
        }
        row->addWidget(dates, 1);
        form->addRow(caption, row);
    };
    period(QStringLiteral("From Period"), edAPFrom, edAPFromDates, &btnAPFrom);
    period(QStringLiteral("To Period"), edAPTo, edAPToDates, nullptr);
    // Must follow the period calls, which create the button and the field.
    connect(btnAPFrom, &QPushButton::clicked, this, [this] { PickPeriod(edAPFrom); });
    edAPTo->installEventFilter(this);
    chkIgnoreNegative = new QCheckBox(QStringLiteral("Ignore Negative Balances"), this);
    chkIgnoreZero = new QCheckBox(QStringLiteral("Ignore Zero Balances"), this);
    form->addRow(QString(), chkIgnoreNegative);
    form->addRow(QString(), chkIgnoreZero);
    right->addLayout(form);
    // editingFinished comes on Enter and when the field loses the focus, so the dates beside the
    // period follow a typed number without a button.
    connect(edAPFrom, &QLineEdit::editingFinished, this, [this] { CheckPeriod(QStringLiteral("F")); });
    connect(edAPTo, &QLineEdit::editingFinished, this, [this] { CheckPeriod(QStringLiteral("T")); });

    auto* method = new QGroupBox(QStringLiteral("[ Communication Method ]"), this);
    auto* ml = new QHBoxLayout(method);
    rbEMail = new QRadioButton(QStringLiteral("Send via Email"), method);
    rbWhatsApp = new QRadioButton(QStringLiteral("Send via WhatsApp"), method);
    ml->addWidget(rbEMail);
    ml->addWidget(rbWhatsApp);
    right->addWidget(method);

    grdDocuments = new QGroupBox(QStringLiteral("[ Attachment Documents to Mail : Select Date Range ]"), this);
    // The tick is a criterion of its own: without it the date range is not required, and the run
    // is told "N" for the documents.
    grdDocuments->setCheckable(true);
    auto* dl = new QFormLayout(grdDocuments);
    edFromDate = new QLineEdit(grdDocuments);
    edToDate = new QLineEdit(grdDocuments);
    dl->addRow(QStringLiteral("From Date"), edFromDate);
    dl->addRow(QStringLiteral("To Date"), edToDate);
    right->addWidget(grdDocuments);
    // Enter in the two date fields moves to the next control.
    for (QLineEdit* date : {edFromDate, edToDate}) connect(date, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    // A page per method; choosing a method shows its page.
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcOptions"));
    auto* emailPage = new QWidget(pages_);
    auto* emailGroup = new QGroupBox(QStringLiteral("[ Mailing Options ]"), emailPage);
    (new QVBoxLayout(emailPage))->addWidget(emailGroup);
    auto* el = new QFormLayout(emailGroup);
    memEmail = memo(emailGroup);
    auto* btnMailMsg = new QPushButton(QStringLiteral("..."), emailGroup);
    btnMailMsg->setToolTip(QStringLiteral("Select a Message"));
    el->addRow(memEmail);
    el->addRow(btnMailMsg);
    chkEmailOption = new QCheckBox(QStringLiteral("Use Email Client (E.g. Outlook)"), emailGroup);
    chkSendSMS = new QCheckBox(QStringLiteral("Send SMS"), emailGroup);
    chkNoMail = new QCheckBox(QStringLiteral("Do not send emails"), emailGroup);
    el->addRow(chkEmailOption);
    el->addRow(chkSendSMS);
    el->addRow(chkNoMail);
    cmbPause = new QComboBox(emailGroup);
    for (const char* item : kPauseItems) cmbPause->addItem(QLatin1String(item));
    el->addRow(QStringLiteral("Pause for Review During Statement Generation"), cmbPause);
    edMailCC = new QLineEdit(emailGroup);
    el->addRow(QStringLiteral("BCC Mails to:"), edMailCC);
    auto* whatsAppPage = new QWidget(pages_);
    auto* wl = new QVBoxLayout(whatsAppPage);
    memWhatsApp = memo(whatsAppPage);
    auto* btnWhatsAppMsg = new QPushButton(QStringLiteral("..."), whatsAppPage);
    btnWhatsAppMsg->setToolTip(QStringLiteral("Select a Message"));
    wl->addWidget(memWhatsApp);
    wl->addWidget(btnWhatsAppMsg);
    pages_->addTab(emailPage, QStringLiteral("EMail Options"));
    pages_->addTab(whatsAppPage, QStringLiteral("WhatsApp Options"));
    // The page follows the method, not a click on the other page's tab.
    const auto showPage = [this](int page) {
        pages_->setCurrentIndex(page);
        // Only the page of the chosen method can be opened, so the message on view is the one that
        // will be validated and passed on.
        for (int i = 0; i < pages_->count(); ++i) pages_->setTabEnabled(i, i == page);
    };
    right->addWidget(pages_, 1);
    // One connection serves both buttons: they share a parent and exclude each other, so choosing
    // WhatsApp switches the e-mail button off and shows page 1.
    connect(rbEMail, &QRadioButton::toggled, this, [showPage](bool on) { showPage(on ? 0 : 1); });
    // No button is checked yet and no signal has come, so the first page is set by hand.
    showPage(0);
    const auto pick = [this](QTextEdit* target) {
        TfrmBRT038 picker(this);
        picker.xModCode = QStringLiteral("DEB");
        sg_RunModal(picker);
        // The picker leaves xReturnMsg empty on Exit, and the text already typed is then kept.
        if (!picker.xReturnMsg.isEmpty()) target->setPlainText(picker.xReturnMsg);
    };
    connect(btnMailMsg, &QPushButton::clicked, this, [pick, this] { pick(memEmail); });
    connect(btnWhatsAppMsg, &QPushButton::clicked, this, [pick, this] { pick(memWhatsApp); });

    status_ = new MessageStatusBar(this);
    status_->addPanel(kCode, 70);
    // This second panel, index 1, takes the messages; error, StatusText and ValidateCriteria all
    // address it by that number.
    status_->addPanel(QString(), 500, true);
    outer->addWidget(status_);
}

TfrmRDR006::~TfrmRDR006() = default;

QSize TfrmRDR006::sizeHint() const {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - kMainWindowFrame : 560;
    // Measures the criteria themselves, not the scroll area, whose own hint does not tell how much
    // room they need to show without scrolling.
    const int wanted = scroll_->widget()->sizeHint().height() + status_->sizeHint().height() + 2 * layout()->contentsMargins().top();
    // The height is what the criteria want, limited by the room on the screen, but at least 300.
    // With 768 available the room is 558, so a wanted 700 becomes 558; with 480 available the room
    // is 270 and 300 is used.
    return QSize(900, std::max(300, std::min(wanted, room)));
}

void TfrmRDR006::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

void TfrmRDR006::FormShow() {
    shown_ = true;
    sPDFPath = gRootDir + QStringLiteral("PDF");
    sDoExit = true;
    cmbBranch->clear();
    try {
        // A failed load is reported and the rest of the defaults are still set.
        sld_LoadCombo(QStringLiteral("SysBranch"), *cmbBranch, QStringLiteral("ALL Branches"));
    } catch (const std::exception& e) {
        error(QString::fromUtf8(e.what()));
    }
    for (int i = 0; i < cmbBranch->count(); ++i)
        if (sg_GetCode(cmbBranch->itemText(i), QStringLiteral("-")) == gDebtorBranch) cmbBranch->setCurrentIndex(i);
    // Only in a branch of category "H" can another branch be chosen; elsewhere the box stays on
    // the entry selected above.
    cmbBranch->setEnabled(gBranchCategory == QLatin1String("H"));
    // The From Period starts one before the current one. The lookup leaves the start, end and
    // display text in the shared slots, so they are copied before another routine reuses them. A
    // result of 0 leaves the dates unset and puts 0 in the field, which ValidateCriteria refuses.
    const int prev = sld_GetPrevAP(gAP, 1);
    edAPFrom->setText(QString::number(prev));
    if (prev > 0) {
        sFAPFrom = gRetText[1];
        sFAPTo = gRetText[2];
        edAPFromDates->setText(gRetText[3]);
    }
    edAPTo->setText(QString::number(gAP));
    // The To Period is the current one, whose dates the session already holds, so no lookup is
    // needed.
    sTAPFrom = gAPFromDate;
    sTAPTo = gAPToDate;
    edAPToDates->setText(gAPFromDate + QStringLiteral(" - ") + gAPToDate);
    chkIgnoreNegative->setChecked(false);
    chkIgnoreZero->setChecked(true);
    rbEMail->setChecked(true);
    grdDocuments->setChecked(true);
    edFromDate->setText(gAPFromDate);
    edToDate->setText(sg_GetDate(0));
    // Index 2 is "C - After Every 10 Statements".
    cmbPause->setCurrentIndex(2);
    // Fills sStmtMessage, which is only the starting text of the e-mail; ValidateCriteria replaces
    // it with what the user has left in the box.
    sld_PrintMessage(QStringLiteral("DEB"), QStringLiteral("STMT"), sStmtMessage);
    memEmail->setPlainText(sStmtMessage);
    // The address used last time: PrintPreview stores it when it is not blank, so a run with an
    // empty field does not erase it.
    edMailCC->setText(sg_ReadSessionValue(QStringLiteral("DEB305CC")));
    // The table belongs to this window from here to closeEvent; both windows it opens get it by
    // this name.
    sTempTable = sg_TempTableName(kCode);
    if (!rdr006_CreateMailingTable(sTempTable)) error(QStringLiteral("Error Creating Temporary Table"));
}

QString TfrmRDR006::StatusText() const { return acc_StatusText(status_, 1); }

void TfrmRDR006::error(const QString& text, QWidget* focus) {
    // The text goes to the message panel and, where a field is given, the focus goes to what has
    // to be corrected.
    sg_SetStatusPanel(QStringLiteral("Error"), text, status_, 1);
    if (focus) focus->setFocus();
}

void TfrmRDR006::PickPeriod(QLineEdit* field) {
    // A result of 0 means nothing was picked and keeps the field's text. Setting text in code does
    // not fire editingFinished, so the focus is put into the field: leaving it then runs
    // CheckPeriod, which updates the dates.
    if (const int ap = sld_SelectAP(); ap > 0) field->setText(QString::number(ap));
    field->setFocus();
}

bool TfrmRDR006::eventFilter(QObject* watched, QEvent* e) {
    // The filter sees the click before the field does, so the selection opens first; the event is
    // then passed on as usual.
    if (watched == edAPTo && e->type() == QEvent::MouseButtonPress) PickPeriod(edAPTo);
    return QWidget::eventFilter(watched, e);
}

bool TfrmRDR006::CheckPeriod(const QString& which) {
    const bool from = which == QLatin1String("F");
    QLineEdit* ed = from ? edAPFrom : edAPTo;
    int ap = ed->text().trimmed().toInt();
    // Empty text, 0 or letters fall back to the current period instead of being refused.
    if (ap == 0) {
        ap = gAP;
        ed->setText(QString::number(ap));
    }
    // sld_GetAP puts the period's start, end and display text into the slots read below. A refused
    // period leaves the earlier dates in place, so they may not belong to the number in the field.
    if (ap < 0 || !sld_GetAP(ap)) {
        error(from ? QStringLiteral("Select the From Period") : QStringLiteral("Select the TO Period"), ed);
        return false;
    }
    (from ? sFAPFrom : sTAPFrom) = gRetText[1];
    (from ? sFAPTo : sTAPTo) = gRetText[2];
    (from ? edAPFromDates : edAPToDates)->setText(gRetText[3]);
    return true;
}

QString TfrmRDR006::commsMethod() const { return rbEMail->isChecked() ? QStringLiteral("EMAIL") : QStringLiteral("WHATSAPP"); }

void TfrmRDR006::ExtractDebtors() {
    // The slots are shared by the whole program; clearing them keeps values of an earlier call
    // from reaching the extract window.
    sg_ClearReturnVars(QString());
    gRetText[1] = sg_GetCode(cmbBranch->currentText(), QStringLiteral("-"));
    // Both conditions count: "ALL Branches" at the top becomes "*ALL*", while a branch further
    // down such as "Gallery", which also contains "all", keeps its own code.
    if (cmbBranch->currentIndex() == 0 && cmbBranch->currentText().contains(QLatin1String("ALL"), Qt::CaseInsensitive)) gRetText[1] = QStringLiteral("*ALL*");
    gRetText[2] = commsMethod() == QLatin1String("EMAIL") ? memEmail->toPlainText() : memWhatsApp->toPlainText();
    gRetText[3] = commsMethod();
    gRetText[4] = sTempTable;
    gRetInteger[1] = edAPFrom->text().toInt();
    gRetInteger[2] = edAPTo->text().toInt();
    gNewFormTitle = QStringLiteral("Debtors Statement Account Extract");
    OpenMDIChild(QStringLiteral("TfrmRDR006A"), true);
    // The next Exit will only set the flag again; see ExitKey.
    sDoExit = false;
}

bool TfrmRDR006::ValidateCriteria() {
    sg_ClearStatusPanel(status_, 1);
    // Reset on each run, so a count from an earlier run with the e-mail client does not remain
    // once that option is unticked.
    sPauseCount = 0;
    if (chkEmailOption->isChecked()) {
        static const int counts[] = {1, 5, 10, 20, 50};
        // The third entry, index 2, gives 10. With nothing selected the index is -1, which the
        // clamp turns into 0 and so a pause after each statement.
        sPauseCount = counts[std::clamp(cmbPause->currentIndex(), 0, 4)];
    }
    if (gCOEMail.trimmed().isEmpty()) {
        sg_ShowError(QStringLiteral("305-03"), QStringLiteral("System Error : NO Company Email Loaded on File"), kCode, QStringLiteral("Validation"));
        return false;
    }
    const int from = edAPFrom->text().toInt(), to = edAPTo->text().toInt();
    if (from == 0) {
        error(QStringLiteral("Select the FROM Period"), edAPFrom);
        return false;
    }
    if (to == 0) {
        error(QStringLiteral("Select the TO Period"), edAPTo);
        return false;
    }
    // Equal periods pass: from 5 to 5 is a run over a single period.
    if (to < from) {
        error(QStringLiteral("The Start Period CANNOT BE After the End Period"), edAPFrom);
        return false;
    }
    if (grdDocuments->isChecked() && (edFromDate->text().trimmed().isEmpty() || edToDate->text().trimmed().isEmpty())) {
        error(QStringLiteral("Please select the Date Range of the Documents tp be attached"), edFromDate);
        return false;
    }
    // The message of the method chosen is the one the run sends.
    QTextEdit* message = commsMethod() == QLatin1String("EMAIL") ? memEmail : memWhatsApp;
    if (message->toPlainText().trimmed().isEmpty()) {
        error(QStringLiteral("Please enter the E-Mail Message"), message);
        return false;
    }
    // Kept only when every check has passed, so PrintPreview passes on exactly the text that was
    // checked.
    sStmtMessage = message->toPlainText();
    return true;
}

bool TfrmRDR006::PrintPreview() {
    // The question comes before the checks; a "No" leaves the status bar and the stored values
    // untouched.
    if (!sg_ConfirmPrint(QStringLiteral("Generate Statements?"))) return false;
    if (!ValidateCriteria()) return false;
    if (!edMailCC->text().trimmed().isEmpty()) sg_WriteSessionValue(QStringLiteral("DEB305CC"), edMailCC->text());
    sr_ClearReportVars();
    // The run writes its own files into the folder and removes only those.
    QDir().mkpath(sPDFPath);
    const bool email = commsMethod() == QLatin1String("EMAIL");
    const auto tick = [email](const QCheckBox* c) { return email && c->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); };
    sg_ClearReturnVars(QString());
    gRetInteger[1] = edAPFrom->text().toInt();
    gRetInteger[2] = edAPTo->text().toInt();
    // The pause is an option of the e-mail page, so a WhatsApp run is given 0.
    gRetInteger[3] = email ? sPauseCount : 0;
    gRetText[1] = QStringLiteral("STMT");
    // The run covers the start of the From Period to the end of the To Period: for periods 3 to 5,
    // the first day of 3 and the last day of 5. Both dates come from FormShow or the last
    // successful CheckPeriod, not from the fields' text.
    gRetText[2] = sFAPFrom;
    gRetText[3] = sTAPTo;
    gRetText[4] = edMailCC->text();
    gRetText[5] = sStmtMessage;
    gRetText[6] = tick(chkIgnoreNegative);
    gRetText[7] = tick(chkIgnoreZero);
    gRetText[8] = tick(chkNoMail);
    gRetText[9] = tick(chkEmailOption);
    gRetText[10] = tick(chkSendSMS);
    gRetText[11] = sPDFPath;
    gRetText[12] = grdDocuments->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    gRetText[13] = commsMethod();
    gRetText[14] = sTempTable;
    // The attached documents' date range, "from - to".
    gRetText[15] = edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed();
    gNewFormTitle = QStringLiteral("Debtor Transaction Statements Email Progress");
    OpenMDIChild(QStringLiteral("TfrmRDR006C"), true);
    sDoExit = false;
    sg_SetStatusPanel(QStringLiteral("Msg"), QStringLiteral("Extract Complete"), status_, 1);
    return true;
}

void TfrmRDR006::ExitKey() {
    // After the extract or the run has been started, the first Exit only sets the flag and the
    // second closes the window. Without a start in between, one Exit is enough.
    if (sDoExit) {
        close();
        return;
    }
    sDoExit = true;
}

void TfrmRDR006::closeEvent(QCloseEvent* e) {
    // The work table goes with the window, so the extract and the run can use it only while this
    // window is open. The name is empty when the form was never shown, and there is then nothing
    // to drop.
    if (!sTempTable.isEmpty()) stt_DropTable(sTempTable);
    QWidget::closeEvent(e);
}

BRT_TOOL_FORM(TfrmRDR006)
