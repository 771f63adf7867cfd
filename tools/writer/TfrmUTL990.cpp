#include "tools/writer/TfrmUTL990.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/SysFuncUi.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/LedgerAction.h"

#include <QCloseEvent>
#include <functional>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The period edits: name, caption, the word of their invalid message.
const std::pair<const char*, const char*> kPeriodEdits[] = {
    {"edAP", "Select Period"}, {"edAPFrom", "From Period"}, {"edAPTo", "To Period"}};
const std::pair<const char*, const char*> kDateEdits[] = {
    {"edTranDate", "Enter Date"}, {"edFromDate", "From Date"}, {"edToDate", "To Date"}};

}  // namespace

TfrmUTL990::~TfrmUTL990() { sg_DropChildConnections(this); }

TfrmUTL990::TfrmUTL990(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmUTL990"));
    setWindowTitle(gNewFormTitle.isEmpty() ? QStringLiteral("Query Builder Report Results") : gNewFormTitle);
    pages_ = new QStackedWidget(this);

    auto* selection = new QWidget(pages_);
    auto* sl = new QVBoxLayout(selection);
    auto* head = new QFormLayout;
    edName_ = new QLineEdit(selection);
    edDesc_ = new QLineEdit(selection);
    edName_->setReadOnly(true);
    edDesc_->setReadOnly(true);
    head->addRow(QStringLiteral("Query Name"), edName_);
    head->addRow(QStringLiteral("Description"), edDesc_);
    sl->addLayout(head);
    dates_ = new QGroupBox(QStringLiteral("[ Dates ]"), selection);
    auto* dl = new QFormLayout(dates_);
    for (const auto& [name, caption] : kDateEdits) {
        auto* e = new QLineEdit(dates_);
        e->setObjectName(QLatin1String(name));
        e->setPlaceholderText(QStringLiteral("yyyy/MM/dd"));
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        dl->addRow(QLatin1String(caption), e);
    }
    periods_ = new QGroupBox(QStringLiteral("[ Periods ]"), selection);
    auto* pl = new QFormLayout(periods_);
    for (const auto& [name, caption] : kPeriodEdits) {
        auto* e = new QLineEdit(QStringLiteral("0"), periods_);
        e->setObjectName(QLatin1String(name));
        auto* dates = new QLineEdit(periods_);
        dates->setObjectName(QLatin1String(name) + QStringLiteral("Dates"));
        dates->setReadOnly(true);
        auto* pick = new QPushButton(QStringLiteral("..."), periods_);
        connect(pick, &QPushButton::clicked, this, [this, e] {
            if (const int ap = sld_SelectAP(); ap > 0) {
                e->setText(QString::number(ap));
                ValidateAP(e);
            }
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ValidateAP(e); });
        auto* row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(pick);
        row->addWidget(dates, 1);
        pl->addRow(QLatin1String(caption), row);
    }
    auto* branches = new QGroupBox(QStringLiteral("[ Branch Selection ]"), selection);
    auto* bl = new QFormLayout(branches);
    cmbCompany_ = new BrtComboBox(branches);
    cmbBranch_ = new BrtComboBox(branches);
    // Long company and branch names must not widen the page past its size.
    for (BrtComboBox* combo : {cmbCompany_, cmbBranch_}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(16);
    }
    bl->addRow(QStringLiteral("Select Company"), cmbCompany_);
    bl->addRow(QStringLiteral("Select Branch"), cmbBranch_);
    connect(cmbCompany_, &QComboBox::activated, this, [this] { cmbCompanyChange(); });
    auto* row = new QHBoxLayout;
    row->addWidget(dates_);
    row->addWidget(periods_);
    row->addWidget(branches);
    sl->addLayout(row);
    fields_ = new QTableWidget(1, 2, selection);
    fields_->setHorizontalHeaderLabels({QStringLiteral("Data Field"), QStringLiteral("Data Value")});
    fields_->horizontalHeader()->setStretchLastSection(true);
    sl->addWidget(fields_, 1);
    auto* buttons = new QHBoxLayout;
    auto* btnExecute = new QPushButton(QStringLiteral("Execute"), selection);
    auto* btnExit = new QPushButton(QStringLiteral("Exit"), selection);
    connect(btnExecute, &QPushButton::clicked, this, [this] { btnExecuteClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addStretch();
    buttons->addWidget(btnExecute);
    buttons->addWidget(btnExit);
    sl->addLayout(buttons);
    status_ = new MessageStatusBar(selection);
    status_->addPanel(QStringLiteral("UTL990"), 70);
    status_->addPanel(QString(), 400, true);
    sl->addWidget(status_);
    pages_->addWidget(selection);

    auto* results = new QWidget(pages_);
    auto* rl = new QVBoxLayout(results);
    auto* tools = new QHBoxLayout;
    grid_ = new BrtGrid(results);
    grid_->setScreenId(QStringLiteral("UTL990"));
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Close Report Viewer [Esc]", [this] { close(); }},
        {"Customise Grid Columns", [this] { sfbrt_CustomiseGrid(*grid_, QStringLiteral("UTL990")); }},
        {"Show/Hide Group by Box", [this] { grid_->setGroupBoxVisible(!grid_->groupBoxVisible()); }},
        {"Show/Hide Column Sorting", [this] { grid_->setColumnSortingEnabled(!grid_->columnSortingEnabled()); }},
        {"Export Grid to Excel", [this] { sfbrt_ExportGridToExcel(*grid_, edName_->text()); }},
        {"Filter", [this] {
             if (sfbrt_GridFilters(QStringLiteral("UTL990"), windowTitle(), edName_->text(), *grid_))
                 lblCount_->setText(QStringLiteral("Number of Record Found :  ") +
                                    QLocale(QLocale::English).toString(grid_->dataModel()->rowCount()).replace(QLatin1Char(','), QLatin1Char(' ')));
         }},
    };
    for (const auto& [caption, act] : actions) {
        auto* b = new QPushButton(QLatin1String(caption), results);
        connect(b, &QPushButton::clicked, this, act);
        tools->addWidget(b);
    }
    lblCount_ = new QLabel(results);
    tools->addStretch();
    tools->addWidget(lblCount_);
    rl->addLayout(tools);
    rl->addWidget(grid_, 1);
    pages_->addWidget(results);
    auto* main = new QVBoxLayout(this);
    main->addWidget(pages_);
    resize(750, 550);
}

QLineEdit* TfrmUTL990::Edit(const QString& name) const { return findChild<QLineEdit*>(name); }
bool TfrmUTL990::OnResults() const { return pages_->currentIndex() == 1; }
QString TfrmUTL990::StatusText() const { return acc_StatusText(status_, 1); }

void TfrmUTL990::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TfrmUTL990::FormShow() {
    edName_->setText(gRetText[1]);
    edDesc_->setText(gRetText[2]);
    sg_ClearReturnVars(QString());
    sld_LoadCombo(QStringLiteral("SYSCOMPANY"), *cmbCompany_, QStringLiteral("All Companies"));
    cmbCompany_->setCurrentIndex(0);
    gLookupCO = QStringLiteral("*ALL*");
    sld_LoadCombo(QStringLiteral("SYSBRANCH"), *cmbBranch_, QStringLiteral("All Branches"));
    cmbBranch_->setCurrentIndex(0);
    try {
        const auto rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM SysRepWriter WITH (NOLOCK) WHERE RepName = ") +
                                                  sg_Quoted(edName_->text()) + QStringLiteral(" ORDER BY RecID"));
        found_ = rs.rowCount() > 0;
        if (found_) {
            sFlags = rs.value(0, "Flags").toString();
            sMainSQL = rs.value(0, "SQL").toString();
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysRepWriter :-\r") + e.message(),
                     QStringLiteral("UTL990"), QStringLiteral("GetReportDetails"));
    }
    const auto fields = wrt_DataFields(sMainSQL);
    fields_->setRowCount(qMax<int>(1, int(fields.size())));
    for (int r = 0; r < fields_->rowCount(); ++r) {
        auto* name = new QTableWidgetItem(r < int(fields.size()) ? fields[size_t(r)].name : QString());
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        fields_->setItem(r, 0, name);
        fields_->setItem(r, 1, new QTableWidgetItem(QString()));
    }
    const RepWriterFlags f = wrt_ReadFlags(sFlags);
    sSetCO = f.company;
    sSetBranch = f.branch;
    sSetDate = f.date;
    sSetAP = f.period;
    if (f.company == QLatin1Char('0')) {
        cmbCompany_->clear();
        cmbCompany_->setEnabled(false);
    } else if (f.company == QLatin1Char('1')) {
        cmbCompany_->selectCode(gCO);
    }
    sCO = f.company == QLatin1Char('0') ? QString() : cmbCompany_->currentCode();
    if (f.branch == QLatin1Char('0')) {
        cmbBranch_->clear();
        cmbBranch_->setEnabled(false);
    } else if (f.branch == QLatin1Char('1')) {
        cmbBranch_->selectCode(gBranch);
    }
    sBranch = f.branch == QLatin1Char('0') ? QString() : cmbBranch_->currentCode();
    const auto show = [this](const char* name, bool on) {
        if (QLineEdit* e = Edit(QLatin1String(name))) {
            e->setVisible(on);
            if (QWidget* label = qobject_cast<QFormLayout*>(e->parentWidget()->layout())->labelForField(e)) label->setVisible(on);
        }
    };
    dates_->setEnabled(f.date != QLatin1Char('0'));
    show("edTranDate", f.date != QLatin1Char('2'));
    show("edFromDate", f.date != QLatin1Char('1'));
    show("edToDate", f.date != QLatin1Char('1'));
    periods_->setEnabled(f.period != QLatin1Char('0'));
    showSelection();
}

// The window takes the size of the page it shows, not of the largest page.
void TfrmUTL990::showPage(int page) {
    for (int i = 0; i < pages_->count(); ++i)
        pages_->widget(i)->setSizePolicy(i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                         i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    pages_->setCurrentIndex(page);
    layout()->activate();
}

void TfrmUTL990::showSelection() {
    showPage(0);
    resize(750, 550);
    move(sg_CentreLeft(this, 0), 10);
}

void TfrmUTL990::cmbCompanyChange() {
    gLookupCO = cmbCompany_->currentCode();
    sld_LoadCombo(QStringLiteral("SYSBRANCH"), *cmbBranch_, QStringLiteral("All Branches"));
    cmbBranch_->setCurrentIndex(0);
}

bool TfrmUTL990::ValidateAP(QLineEdit* edit) {
    sg_ClearStatusPanel(status_, 1);
    QLineEdit* dates = Edit(edit->objectName() + QStringLiteral("Dates"));
    const int ap = edit->text().trimmed().toInt();
    if (ap == 0) {
        if (dates) dates->clear();
        return false;
    }
    const PeriodRow* period = nullptr;
    PeriodTable periods;
    try {
        periods = acc_ReadPeriods(gCO);
        period = acc_Period(periods, ap);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("200049"), QStringLiteral("Error Reading SYSAP\r") + e.message(), QStringLiteral("UTL990"),
                     QStringLiteral("ValidateAP"));
    }
    if (period) {
        if (dates) dates->setText(period->fromDate + QStringLiteral("  -  ") + period->toDate);
        return true;
    }
    for (const auto& [name, caption] : kPeriodEdits)
        if (edit->objectName() == QLatin1String(name))
            sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("The %1 is invalid").arg(QString::fromLatin1(caption).toUpper()),
                              status_, 1);
    if (dates) dates->clear();
    edit->setFocus();
    return false;
}

bool TfrmUTL990::refuse(QWidget* field, const QString& message) {
    sg_SetStatusPanel(QStringLiteral("Error"), message, status_, 1);
    if (field) field->setFocus();
    return false;
}

bool TfrmUTL990::btnExecuteClick() {
    sCO.clear();
    sBranch.clear();
    sg_ClearStatusPanel(status_, 1);
    if (!found_) return refuse(nullptr, QStringLiteral("The query ") + edName_->text() + QStringLiteral(" is not on file"));
    const RepWriterFlags f = wrt_ReadFlags(sFlags);
    const auto has = [this](const char* ph) { return wrt_HasPlaceholder(sMainSQL, ph); };
    const auto text = [this](const char* name) { return Edit(QLatin1String(name))->text().trimmed(); };
    const auto period = [this](const char* name) { return Edit(QLatin1String(name))->text().trimmed().toInt(); };
    const QChar one = QLatin1Char('1'), two = QLatin1Char('2'), zero = QLatin1Char('0');
    if (f.company != zero && has(kPhCompany) && (sCO = cmbCompany_->currentCode()).isEmpty())
        return refuse(cmbCompany_, QStringLiteral("Select a Company Code"));
    if (f.branch != zero && has(kPhBranch) && (sBranch = cmbBranch_->currentCode()).isEmpty())
        return refuse(cmbBranch_, QStringLiteral("Select a Branch"));
    if (f.date == one && has(kPhTranDate) && (sTranDate = text("edTranDate")).isEmpty())
        return refuse(Edit(QStringLiteral("edTranDate")), QStringLiteral("Enter the Transaction Date"));
    if (f.date == two && has(kPhDateFrom) && (sFromDate = text("edFromDate")).isEmpty())
        return refuse(Edit(QStringLiteral("edFromDate")), QStringLiteral("Enter the FROM Date"));
    if (f.date == two && has(kPhDateTo) && (sToDate = text("edToDate")).isEmpty())
        return refuse(Edit(QStringLiteral("edToDate")), QStringLiteral("Enter the TO Date"));
    if (f.period == one && has(kPhAP) && (sAP = period("edAP")) == 0)
        return refuse(Edit(QStringLiteral("edAP")), QStringLiteral("Select the Accounting Period"));
    if (f.period == two && has(kPhAPFrom) && (sAPFrom = QString::number(period("edAPFrom"))) == QLatin1String("0"))
        return refuse(Edit(QStringLiteral("edAPFrom")), QStringLiteral("Select the From Period"));
    if (f.period == two && has(kPhAPTo) && (sAPTo = QString::number(period("edAPTo"))) == QLatin1String("0"))
        return refuse(Edit(QStringLiteral("edAPTo")), QStringLiteral("Select the To Period"));
    RepWriterValues values{.co = gCO, .branch = sBranch, .tranDate = sTranDate, .fromDate = sFromDate, .toDate = sToDate,
                           .ap = sAP, .apFrom = sAPFrom.toInt(), .apTo = sAPTo.toInt(), .data = {}};
    for (const RepWriterField& field : wrt_DataFields(sMainSQL)) {
        const int r = int(values.data.size());
        const QString value = fields_->item(r, 1) ? fields_->item(r, 1)->text() : QString();
        if (value.trimmed().isEmpty()) {
            fields_->setCurrentCell(r, 1);
            return refuse(fields_, QStringLiteral("Please Enter the ") + field.name + QStringLiteral(" Field"));
        }
        values.data << value;
    }
    const RepWriterStatement statement = wrt_BindQuery(sMainSQL, f, values);
    sSQL = statement.sql;
    sg_SetCursor(QStringLiteral("BUSY"));
    brt::db::ResultSet rows;
    try {
        rows = wrt_RunQuery(*gData.Brantel.Native(), statement);
    } catch (const brt::db::DbError& e) {
        sg_SetCursor(QStringLiteral("RESET"));
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error executing Query :-\r") + e.message(),
                     QStringLiteral("UTL990"), QStringLiteral("btnExecuteClick"));
        return false;
    }
    sg_SetCursor(QStringLiteral("RESET"));
    if (rows.rowCount() == 0) return refuse(nullptr, QStringLiteral("No DATA Found for Query"));
    const int count = rows.rowCount();
    grid_->setResultSet(std::move(rows));
    lblCount_->setText(QStringLiteral("Number of Record Found :  ") +
                       QLocale(QLocale::English).toString(count).replace(QLatin1Char(','), QLatin1Char(' ')));
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    showPage(1);
    move(20, y());
    resize((screen ? screen->availableGeometry().width() : 1024) - 40, 560);
    return true;
}

void TfrmUTL990::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        OnResults() ? showSelection() : void(close());
        return;
    }
    if (e->key() == Qt::Key_F10 && !OnResults()) {
        btnExecuteClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TfrmUTL990::closeEvent(QCloseEvent* e) {
    RemoveOpenForm(sg_FormHint(this));
    QWidget::closeEvent(e);
}

BRT_TOOL_FORM(TfrmUTL990)
