#include "tools/writer/TfrmUTL971.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/writer/SysRepWriter.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The radio groups: caption and the two choices after "None".
struct Group {
    const char* name;
    const char* caption;
    const char* one;
    const char* two;
};
const Group kGroups[] = {{"Company", "[ Company ]", "Default Company", "ALL Companies"},
                         {"Branch", "[ Branch ]", "Default Branch", "ALL Branches"},
                         {"Dates", "[ Dates ]", "Transaction Date", "From / To Date"},
                         {"Periods", "Periods", "Select Period", "From / To Period"}};

const std::pair<const char*, const char*> kParameters[] = {
    {"Company", kPhCompany},   {"Branch", kPhBranch},      {"Transaction Date", kPhTranDate}, {"From Date", kPhDateFrom},
    {"To Date", kPhDateTo},    {"Select Period", kPhAP},   {"From Period", kPhAPFrom},        {"To Period", kPhAPTo}};

QChar flagChar(int choice) { return QLatin1Char(char('0' + choice)); }

}  // namespace

TfrmUTL971::TfrmUTL971(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmUTL971"));
    setWindowTitle(QStringLiteral("Query Builder Report Writer"));
    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    edName_ = new QLineEdit(panel_);
    edName_->setMaxLength(30);
    // An upper-case edit: whatever is typed or put there is kept in capitals.
    connect(edName_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int at = edName_->cursorPosition();
        edName_->setText(t.toUpper());
        edName_->setCursorPosition(at);
    });
    edDesc_ = new QLineEdit(panel_);
    edDesc_->setMaxLength(100);
    cmbTables_ = new BrtComboBox(panel_);
    cmbFields_ = new BrtComboBox(panel_);
    cmbLevel_ = new BrtComboBox(panel_);
    auto* fieldButton = new QPushButton(QStringLiteral("Insert Field"), panel_);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(cmbFields_, 1);
    fieldRow->addWidget(fieldButton);
    form->addRow(QStringLiteral("Query Name"), edName_);
    form->addRow(QStringLiteral("Description"), edDesc_);
    form->addRow(QStringLiteral("Select Table Name"), cmbTables_);
    form->addRow(QStringLiteral("Select Field Name"), fieldRow);
    form->addRow(QStringLiteral("Report Access Level"), cmbLevel_);
    memSQL_ = new QPlainTextEdit(panel_);
    memSQL_->setLineWrapMode(QPlainTextEdit::NoWrap);
    form->addRow(memSQL_);
    auto* params = new QGroupBox(QStringLiteral("[ Parameter Selection ]"), panel_);
    auto* pl = new QHBoxLayout(params);
    for (const Group& g : kGroups) {
        auto* box = new QGroupBox(QLatin1String(g.caption), params);
        auto* bl = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        int id = 0;
        for (const char* text : {"None", g.one, g.two}) {
            auto* b = new QRadioButton(QLatin1String(text), box);
            group->addButton(b, id++);
            bl->addWidget(b);
        }
        group->button(0)->setChecked(true);
        groups_[QLatin1String(g.name)] = group;
        pl->addWidget(box);
    }
    form->addRow(params);

    auto* nav = new QVBoxLayout;
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* ol = new QVBoxLayout(options);
    btnSave_ = new QPushButton(QStringLiteral("Save"), options);
    auto* btnExit = new QPushButton(QStringLiteral("Exit"), options);
    ol->addWidget(btnSave_);
    ol->addWidget(btnExit);
    auto* parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* prl = new QVBoxLayout(parameters);
    for (const auto& [caption, placeholder] : kParameters) {
        auto* b = new QPushButton(QLatin1String(caption), parameters);
        const QString text = QLatin1String(placeholder);
        connect(b, &QPushButton::clicked, this, [this, text] { InsertText(text); });
        prl->addWidget(b);
    }
    nav->addWidget(options);
    nav->addWidget(parameters);
    nav->addStretch();
    connect(btnSave_, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(fieldButton, &QPushButton::clicked, this, [this] {
        if (!cmbFields_->currentText().trimmed().isEmpty())
            InsertText(QLatin1Char('$') + cmbFields_->currentText().trimmed() + QLatin1Char('#'));
    });
    connect(cmbTables_, &QComboBox::activated, this, [this] { SelectTable(cmbTables_->currentText()); });

    status_ = new MessageStatusBar(this);
    status_->addPanel(QStringLiteral("UTL971"), 70);
    status_->addPanel(QString(), 400, true);
    auto* top = new QHBoxLayout;
    top->addLayout(nav);
    top->addWidget(panel_, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addWidget(status_);
    resize(980, 640);
}

void TfrmUTL971::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TfrmUTL971::FormShow() {
    // The lists are a help only: a failure leaves them empty.
    cmbTables_->clear();
    try {
        const auto rows = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.[Tables] ORDER BY TABLE_NAME"));
        for (int r = 0; r < rows.rowCount(); ++r) cmbTables_->addItem(rows.value(r, 0).toString());
    } catch (const brt::db::DbError&) {
    }
    cmbTables_->setCurrentIndex(-1);
    cmbLevel_->clear();
    try {
        const auto rows = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT AccessLevel, Description FROM SysRepAccessLevel WITH (NOLOCK) ORDER BY AccessLevel"));
        for (int r = 0; r < rows.rowCount(); ++r)
            cmbLevel_->addItem(rows.value(r, 0).toString() + QStringLiteral(" - ") + rows.value(r, 1).toString());
    } catch (const brt::db::DbError&) {
    }
    if (!cmbLevel_->selectCode(QStringLiteral("99"))) cmbLevel_->setCurrentIndex(-1);
    if (xFunction == 2 || xFunction == 3) loadRow();
    if (xFunction == 3) {
        panel_->setEnabled(false);
        btnSave_->setText(QStringLiteral("DELETE"));
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Press [F10] to Delete"), status_, 1);
    }
}

void TfrmUTL971::loadRow() {
    try {
        const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM SysRepWriter WITH (NOLOCK) WHERE RecID = ") +
                                                  sg_SqlNumber(xRecID));
        if (rs.rowCount() == 0) return;
        edName_->setText(rs.value(0, "RepName").toString());
        edDesc_->setText(rs.value(0, "Description").toString());
        memSQL_->setPlainText(rs.value(0, "SQL").toString());
        sFlags = rs.value(0, "Flags").toString();
        const RepWriterFlags f = wrt_ReadFlags(sFlags);
        setChoice(QStringLiteral("Company"), f.company.digitValue());
        setChoice(QStringLiteral("Branch"), f.branch.digitValue());
        setChoice(QStringLiteral("Dates"), f.date.digitValue());
        setChoice(QStringLiteral("Periods"), f.period.digitValue());
        if (!cmbLevel_->selectCode(rs.value(0, "AccessLevel").toString())) cmbLevel_->setCurrentIndex(-1);
        edName_->setReadOnly(true);
        edName_->setFocusPolicy(Qt::NoFocus);
        edName_->setStyleSheet(QStringLiteral("background-color: #fffbf0;"));
        edDesc_->setFocus();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysRepWriter :-\r") + e.message(),
                     QStringLiteral("UTL971"), QStringLiteral("ExtractData"));
    }
}

void TfrmUTL971::SelectTable(const QString& table) {
    cmbFields_->clear();
    try {
        const auto rows = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.[Columns] WHERE TABLE_NAME = ") + sg_Quoted(table) +
            QStringLiteral(" ORDER BY ORDINAL_POSITION"));
        for (int r = 0; r < rows.rowCount(); ++r) cmbFields_->addItem(rows.value(r, 0).toString());
    } catch (const brt::db::DbError&) {
    }
}

void TfrmUTL971::InsertText(const QString& text) { memSQL_->insertPlainText(text); }

void TfrmUTL971::setChoice(const QString& group, int choice) {
    if (auto it = groups_.find(group); it != groups_.end())
        if (QAbstractButton* b = it->second->button(choice < 0 || choice > 2 ? 0 : choice)) b->setChecked(true);
}

int TfrmUTL971::choice(const QString& group) const {
    const auto it = groups_.find(group);
    return it == groups_.end() ? 0 : qMax(0, it->second->checkedId());
}

QString TfrmUTL971::StatusText() const { return acc_StatusText(status_, 1); }

bool TfrmUTL971::refuse(QWidget* field, const QString& message) {
    sg_SetStatusPanel(QStringLiteral("Error"), message, status_, 1);
    if (field && field->isEnabled()) field->setFocus();
    return false;
}

bool TfrmUTL971::Save() {
    sg_ClearStatusPanel(status_, 1);
    sFlags = QString(50, QLatin1Char('0'));
    const QString level = cmbLevel_->currentIndex() < 0 ? QString() : sg_GetCode(cmbLevel_->currentText());
    if (level.isEmpty()) return refuse(cmbLevel_, QStringLiteral("Select Report Access Level"));
    sAccessLevel = level.toInt();
    const RepWriterFlags f{.branch = flagChar(choice(QStringLiteral("Branch"))),
                           .date = flagChar(choice(QStringLiteral("Dates"))),
                           .period = flagChar(choice(QStringLiteral("Periods"))),
                           .company = flagChar(choice(QStringLiteral("Company")))};
    sFlags = wrt_FlagsText(f);
    const QString sql = memSQL_->toPlainText();
    if (const QString problem = wrt_CheckQuery(edName_->text(), edDesc_->text(), sql, f, xFunction != 3); !problem.isEmpty()) {
        QWidget* field = problem == QLatin1String("Enter the Query Name")          ? static_cast<QWidget*>(edName_)
                         : problem == QLatin1String("Enter the Query Description") ? static_cast<QWidget*>(edDesc_)
                                                                                   : static_cast<QWidget*>(memSQL_);
        return refuse(field, problem);
    }
    sg_ClearSQL();
    if (xFunction == 1)
        sg_AddSQL(QStringLiteral("INSERT INTO SysRepWriter ( [RepName], [Description], [Flags], [DTODate], [DTOTime], "
                                 "[DTOUser], [DTOMacID], [AccessLevel], [SQL] ) VALUES ( ") +
                  QStringList{sg_Quoted(edName_->text()), sg_Quoted(edDesc_->text()), sg_Quoted(sFlags), sg_Quoted(sg_GetDate(0)),
                              sg_Quoted(sg_GetTime()), sg_Quoted(gUserCode), sg_Quoted(gMacID), sg_Quoted(level), sg_Quoted(sql)}
                      .join(QStringLiteral(", ")) +
                  QStringLiteral(" )"));
    else if (xFunction == 2)
        sg_AddSQL(QStringLiteral("UPDATE SysRepWriter SET [Description] = ") + sg_Quoted(edDesc_->text()) +
                  QStringLiteral(", [Flags] = ") + sg_Quoted(sFlags) + QStringLiteral(", [AccessLevel] = ") + sg_Quoted(level) +
                  QStringLiteral(", [SQL] = ") + sg_Quoted(sql) + QStringLiteral(", ") + sg_GetDTOFields() +
                  QStringLiteral(" WHERE [RecID] = ") + sg_SqlNumber(xRecID));
    else
        sg_AddSQL(QStringLiteral("DELETE FROM SysRepWriter WHERE RecID = ") + sg_SqlNumber(xRecID));
    gData.brt_ExecSQL(1);
    accept();
    return true;
}

void TfrmUTL971::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F10) {
        Save();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (cmbFields_->hasFocus() || cmbLevel_->hasFocus()) &&
        !cmbFields_->currentText().trimmed().isEmpty()) {
        InsertText(QLatin1Char('$') + cmbFields_->currentText().trimmed() + QLatin1Char('#'));
        return;
    }
    QDialog::keyPressEvent(e);
}
