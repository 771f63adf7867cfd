/*
 * Two dialogs gather supervisor codes and passwords and hand them to logic objects that decide
 * whether the override is granted. Each dialog holds only a reference to its logic, so the logic
 * must outlive it. Enter moves through the fields, and Proceed closes the dialog once the logic's
 * xReturn is "OK"; otherwise it shows the returned status and puts the focus back on a field to
 * retype.
 */
#include "core/ui/TfrmCMN900.h"

#include "ui_TfrmCMN900.h"
#include "ui_TfrmCMN901.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

namespace {
// Passwords show "#" for each character, as the suite's forms do.
const char* kHashMask = "QLineEdit[echoMode=\"2\"] { lineedit-password-character: 35; }";

// Every typed letter upper case, as the suite's forms do.
void upperCase(QLineEdit* e) {
    // textEdited fires for the user's typing and not for setText, so rewriting the text does not
    // call this handler again; for the same reason SetTyped upper-cases its own arguments. setText
    // moves the cursor to the end, so a letter typed mid-word needs the saved position put back.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int at = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(at);
    });
}
}  // namespace

TfrmCMN900::TfrmCMN900(TSupervisorOverride& logic, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCMN900>()), logic_(logic) {
    ui->setupUi(this);
    setStyleSheet(QLatin1String(kHashMask));
    upperCase(ui->edtCode);
    upperCase(ui->edtPswd);
    connect(ui->edtCode, &QLineEdit::returnPressed, ui->edtPswd, qOverload<>(&QWidget::setFocus));
    connect(ui->edtPswd, &QLineEdit::returnPressed, ui->btnProceed, qOverload<>(&QWidget::setFocus));
    connect(ui->btnProceed, &QPushButton::clicked, this, &TfrmCMN900::Proceed);
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        reject();
    });
    new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { Proceed(); });
    ui->edtCode->setFocus();
}

// Defined here, where the ui_ headers make the form classes complete: unique_ptr cannot delete a
// type that is only forward-declared, as in the header.
TfrmCMN900::~TfrmCMN900() = default;

void TfrmCMN900::SetTyped(const QString& code, const QString& password) {
    ui->edtCode->setText(code.toUpper());
    ui->edtPswd->setText(password.toUpper());
}

QString TfrmCMN900::StatusText() const { return ui->lblStatus->text(); }

void TfrmCMN900::Proceed() {
    ui->lblStatus->clear();
    TSupervisorOverride::Focus focus = TSupervisorOverride::Focus::None;
    const QString status = logic_.Proceed(ui->edtCode->text(), ui->edtPswd->text(), &focus);
    // xReturn decides, not the text. After a refusal, a focus value other than Password, None
    // included, leads to the code field.
    if (logic_.xReturn == QLatin1String("OK")) {
        accept();
        return;
    }
    ui->lblStatus->setText(status);
    (focus == TSupervisorOverride::Focus::Password ? ui->edtPswd : ui->edtCode)->setFocus();
}

TfrmCMN901::TfrmCMN901(TDoubleOverride& logic, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCMN901>()), logic_(logic) {
    ui->setupUi(this);
    setStyleSheet(QLatin1String(kHashMask));
    for (QLineEdit* e : {ui->edtCode1, ui->edtPswd1, ui->edtCode2, ui->edtPswd2}) upperCase(e);
    connect(ui->edtCode1, &QLineEdit::returnPressed, this, [this] {
        if (!ui->edtCode1->text().trimmed().isEmpty()) ui->edtPswd1->setFocus();
    });
    connect(ui->edtCode2, &QLineEdit::returnPressed, this, [this] {
        if (!ui->edtCode2->text().trimmed().isEmpty()) ui->edtPswd2->setFocus();
    });
    connect(ui->edtPswd1, &QLineEdit::returnPressed, this, [this] {
        if (ui->edtPswd1->text().trimmed().isEmpty()) return;
        // An early check of one supervisor; an empty answer counts as passed and leads on to the
        // second code. Proceed still sends all four fields, since its button can be clicked
        // without these steps.
        const QString s = logic_.VerifySupervisor(1, ui->edtCode1->text(), ui->edtCode2->text(), ui->edtPswd1->text());
        ui->lblStatus->setText(s);
        if (s.isEmpty()) ui->edtCode2->setFocus();
    });
    connect(ui->edtPswd2, &QLineEdit::returnPressed, this, [this] {
        if (ui->edtPswd2->text().trimmed().isEmpty()) return;
        const QString s = logic_.VerifySupervisor(2, ui->edtCode1->text(), ui->edtCode2->text(), ui->edtPswd2->text());
        ui->lblStatus->setText(s);
        if (s.isEmpty()) ui->btnProceed->setFocus();
    });
    connect(ui->btnProceed, &QPushButton::clicked, this, &TfrmCMN901::Proceed);
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        reject();
    });
    ui->edtCode1->setFocus();
}

TfrmCMN901::~TfrmCMN901() = default;

void TfrmCMN901::SetTyped(const QString& code1, const QString& password1, const QString& code2,
                          const QString& password2) {
    ui->edtCode1->setText(code1.toUpper());
    ui->edtPswd1->setText(password1.toUpper());
    ui->edtCode2->setText(code2.toUpper());
    ui->edtPswd2->setText(password2.toUpper());
}

QString TfrmCMN901::StatusText() const { return ui->lblStatus->text(); }

void TfrmCMN901::Proceed() {
    ui->lblStatus->clear();
    int focus = 0;
    const QString status =
        logic_.Proceed(ui->edtCode1->text(), ui->edtPswd1->text(), ui->edtCode2->text(), ui->edtPswd2->text(), &focus);
    if (logic_.xReturn == QLatin1String("OK")) {
        accept();
        return;
    }
    // Only 2 leads to the second code; 0, the starting value, falls to the first.
    ui->lblStatus->setText(status);
    (focus == 2 ? ui->edtCode2 : ui->edtCode1)->setFocus();
}
