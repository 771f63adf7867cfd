/*
 * Prints one supplier return and records each successful print in the print audit. The constructor
 * builds the window and takes the document's details from the return area at once, then empties
 * the slots that fill the boxes. A print gathers those boxes, the two option lists and the
 * currency answer into a PrintJob and hands it to the print unit. The report lock guards each
 * print, and the window stays open so that the document can be printed again.
 */
#include "tools/stock/TfrmSTK213.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "printing/PrintRegistry.h"
#include "printing/vtSysPrintAudit.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/ReportRunLock.h"
#include "tools/accounts/ToolFormParts.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kUnit = QStringLiteral("STK213");
const QString kTitle = QStringLiteral("Print Supplier Return");

QComboBox* yesNoCombo(QWidget* owner, QFormLayout* layout, const QString& caption, const char* name) {
    auto* c = new QComboBox(owner);
    c->setObjectName(QLatin1String(name));
    // The "N" entry must stay first, because FormShow picks index 0 as the default. The print
    // takes its option from the chosen text through sg_GetCode, so the code in front of the dash
    // matters as well.
    c->addItems({QStringLiteral("N - No"), QStringLiteral("Y - Yes")});
    layout->addRow(caption, c);
    return c;
}

}  // namespace

TfrmSTK213::TfrmSTK213(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Stock Control : Print Supplier Return"));
    setObjectName(QStringLiteral("frmSTK213"));
    setMinimumWidth(620);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    root->addLayout(body);
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), options);
    exitButton->setObjectName(QStringLiteral("dxExit"));
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    auto* printButton = new QPushButton(QStringLiteral("Print "), options);
    printButton->setObjectName(QStringLiteral("dxPrint"));
    connect(printButton, &QPushButton::clicked, this, [this] { dxPrintClick(); });
    optionsLayout->addWidget(exitButton);
    optionsLayout->addWidget(printButton);
    optionsLayout->addStretch();
    body->addWidget(options);

    auto* main = new QVBoxLayout;
    body->addLayout(main, 1);
    auto* doc = new QGroupBox(this);
    auto* form = new QFormLayout(doc);
    edAccount = acc_HeaderEdit(doc, form, QStringLiteral("Account No."));
    edName = acc_HeaderEdit(doc, form, QStringLiteral("Creditor Name"));
    edGRVNo = acc_HeaderEdit(doc, form, QStringLiteral("Return No."));
    edSuppDocNo = acc_HeaderEdit(doc, form, QStringLiteral("Supp.Doc.No"));
    edGRVDate = acc_HeaderEdit(doc, form, QStringLiteral("Return Date"));
    // The boxes only show the document, so the keyboard focus skips them and goes to the options
    // and buttons.
    for (QLineEdit* e : {edAccount, edName, edGRVNo, edSuppDocNo, edGRVDate}) e->setFocusPolicy(Qt::NoFocus);
    cmbPrintSizes = yesNoCombo(doc, form, QStringLiteral("Print Size Breakdown"), "cmbPrintSizes");
    cmbPrintSerials = yesNoCombo(doc, form, QStringLiteral("Print Serial No's"), "cmbPrintSerials");
    main->addWidget(doc);
    auto* memo = new QPlainTextEdit(QStringLiteral("Print Supplier Return Document"), this);
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    main->addWidget(memo);
    StatusBar1 = acc_StatusBar(this, root, kUnit);
    StatusBar1->setPanelText(1, QStringLiteral("Print Supplier Return Document"));
    acc_Shortcut(this, QKeySequence(Qt::Key_F10), [this] { dxPrintClick(); });
    acc_Shortcut(this, QKeySequence(Qt::Key_Escape), [this] { close(); });

    // The opener's return area, taken when the window is made: the opener
    // goes on with the area once the window is open.
    edAccount->setText(gRetText[1]);
    edName->setText(gRetText[2]);
    edSuppDocNo->setText(gRetText[3]);
    edGRVDate->setText(gRetText[4]);
    edGRVNo->setText(QString::number(gRetInteger[1]));
    // The currency code and rate have no box and are kept for the print. An opener that leaves the
    // code blank gets no currency question.
    sCCYCode = gRetText[6];
    sCCYRate = gRetValue[1];
    // This must come after the reads above. Only text slots 1 to 4 and integer slot 1 are emptied;
    // the currency slots keep their contents.
    for (int i = 1; i <= 4; ++i) gRetText[i].clear();
    gRetInteger[1] = 0;
    // Text longer than its box then shows its beginning instead of its end.
    for (QLineEdit* e : {edAccount, edName, edGRVNo, edSuppDocNo, edGRVDate}) e->setCursorPosition(0);
}

TfrmSTK213::~TfrmSTK213() = default;

void TfrmSTK213::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shown_) FormShow();
}

void TfrmSTK213::FormShow() {
    shown_ = true;
    // Only the options are reset here, since the constructor has already filled the boxes. The
    // flag makes this a first-show step, so a later hide and show keeps the user's choices.
    cmbPrintSizes->setCurrentIndex(0);
    cmbPrintSerials->setCurrentIndex(0);
}

void TfrmSTK213::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // ActivationChange arrives both when the window becomes active and when it stops being active,
    // so the toolbar is set in both cases.
    if (e->type() == QEvent::ActivationChange) SetMainToolbarButtons(QStringLiteral("NNNNNNNNNN"));
}

void TfrmSTK213::closeEvent(QCloseEvent* e) {
    RemoveOpenForm(sg_FormHint(this));
    QWidget::closeEvent(e);
}

// Looks a box up by its object name. An unknown name gives empty text, the same answer as an empty
// box.
QString TfrmSTK213::Field(const QString& edit) const {
    const std::pair<const char*, QLineEdit*> edits[] = {
        {"edAccount", edAccount}, {"edName", edName}, {"edGRVNo", edGRVNo}, {"edSuppDocNo", edSuppDocNo}, {"edGRVDate", edGRVDate}};
    for (const auto& [name, e] : edits)
        if (edit == QLatin1String(name)) return e->text();
    return QString();
}

bool TfrmSTK213::dxPrintClick() {
    const ReportRunLock lock;
    // The refusal comes before the panel is cleared and before any question, so a busy report
    // leaves the window otherwise as it was.
    if (acc_ReportRunRefused(lock, StatusBar1)) return false;
    sg_ClearStatusPanel(StatusBar1, 1);
    QString currency = QStringLiteral("N");
    // The question is asked only for a document with a currency code. Without a code, or when the
    // user says no, the job goes out with "N".
    if (!sCCYCode.trimmed().isEmpty() && sg_AskYesNo(kTitle, QStringLiteral("Print Document in  ") + sCCYCode + QLatin1Char('?')))
        currency = QStringLiteral("Y");
    PrintJob job;
    job.account = edAccount->text();
    job.docNo = edGRVNo->text();
    job.txTp = QStringLiteral("STKRTD");
    job.sizeItems = sg_GetCode(cmbPrintSizes->currentText());
    job.serials = sg_GetCode(cmbPrintSerials->currentText());
    job.currency = currency;
    // The rate is passed along even when the currency answer is "N"; the currency field carries
    // the choice.
    job.ccyRate = sCCYRate;
    job.outputType = xOutputType;
    const PrintOutcome done = prt_RunPrintUnit(QStringLiteral("repSTK213"), job);
    // The list is replaced after a failed print too, so it belongs to the latest attempt and not
    // to the latest success.
    lastPdf_ = done.pdfFiles;
    // Only a print that came out is audited.
    if (done.ok) stk213_WriteAudit();
    // The answer is about the print alone; the result of writing the audit row does not change it.
    return done.ok;
}

bool TfrmSTK213::stk213_WriteAudit() {
    return spa_WriteSessionAudit(QStringLiteral("STKRTD"), edGRVNo->text(), QStringLiteral("STK"), QStringLiteral("[STK213] - Print Supplier Return"));
}

BRT_TOOL_FORM(TfrmSTK213)
