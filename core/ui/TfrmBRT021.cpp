#include "core/ui/TfrmBRT021.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Grid columns: field, caption, shown.
struct Column {
    const char* field;
    const char* caption;
    bool visible;
};
const Column kColumns[] = {
    {"RECID", "RecID", false},          {"FORMCODE", "Form", false},          {"STOCKCODE", "Stock Code", false},
    {"DESCRIPTION1", "Description", false}, {"FIELDNAME", "Field Name", true}, {"FIELDDESC", "Change Details", true},
    {"OLDTEXT", "Old Text", false},     {"NEWTEXT", "New Text", false},       {"OLDVALUE", "Old Value", false},
    {"NEWVALUE", "New Value", false},   {"DTOUSER", "Changed by", true},      {"DTODATE", "Change Date", true},
    {"DTOTIME", "Change Time", true},   {"LINKCODE", "Link Code", true},      {"ACCOUNT", "Account", true},
    {"DTOMACID", "Changed On Machine", true},
};
}  // namespace

TfrmBRT021::TfrmBRT021(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("System Audit Trail"));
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
    hl->addRow(lblStock_, edStock_);
    hl->addRow(QStringLiteral("Link Code"), edLink_);
    hl->addRow(QStringLiteral("Description #1"), edDesc_);
    hl->addRow(QStringLiteral("Account"), edAccount_);
    hl->addRow(QStringLiteral("Name"), edName_);
    main->addWidget(header_);
    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    buttons->addStretch();
    main->addLayout(buttons);
    grid_ = new QTableView(this);
    grid_->setModel(&model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    main->addWidget(grid_, 1);
    auto* dl = new QFormLayout;
    for (const char* caption : {"Field", "Description", "Old Text", "New Text", "Old Value", "New Value"}) {
        auto* e = ro();
        dl->addRow(QLatin1String(caption), e);
        details_ << qMakePair(QString::fromLatin1(caption), e);
    }
    main->addLayout(dl);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ShowDetails(current.row()); });
}

void TfrmBRT021::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

bool TfrmBRT021::HeaderVisible() const { return !header_->isHidden(); }

QString TfrmBRT021::DetailText(const QString& caption) const {
    for (const auto& [c, e] : details_)
        if (c == caption) return e->text();
    return QString();
}

void TfrmBRT021::setupHeader() {
    QString name;
    edStock_->clear(), edLink_->clear(), edDesc_->clear(), edAccount_->clear(), edName_->clear();
    if (xModCode == QLatin1String("STK")) {
        edStock_->setText(xStockCode);
        edLink_->setText(xLinkCode);
        edDesc_->setText(xDescription1);
        if (xFormCode.startsWith(QLatin1String("STKX"))) {
            lblStock_->setText(QStringLiteral("Promotion No."));
            edLink_->hide();
        }
    } else if (!xAccount.trimmed().isEmpty()) {
        edAccount_->setText(xAccount);
        if (xModCode == QLatin1String("DEB")) {
            try {
                deb_GetDebtorName(xAccount, name);
            } catch (const LookupError&) {
                name.clear();
            }
        } else if (xModCode == QLatin1String("UTL")) {
            name = xDescription1;
        }
        edName_->setText(name);
    }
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
    model_.clear();
    QStringList captions;
    for (const Column& c : kColumns) captions << QLatin1String(c.caption);
    model_.setHorizontalHeaderLabels(captions);
    BrtQuery q(QStringLiteral("qryAudit"), &gData.Brantel);
    q.SetSQL(sMainSQL);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSAudit :-\r") + e.message(),
                     QStringLiteral("BRT021"), QStringLiteral("BuildGrid"));
        return;
    }
    for (; !q.Eof(); q.Next()) {
        QList<QStandardItem*> row;
        for (const Column& c : kColumns) {
            const QString f = QLatin1String(c.field);
            QString text = q.FindField(f) ? q.FieldByName(f).AsString() : QString();
            if (f.endsWith(QLatin1String("VALUE"))) text = sg_FormatNumber(q.FieldByName(f).AsFloat(), 2, true);
            row << new QStandardItem(text);
        }
        model_.appendRow(row);
    }
    for (int c = 0; c < int(std::size(kColumns)); ++c) grid_->setColumnHidden(c, !kColumns[c].visible);
    if (model_.rowCount() > 0) {
        grid_->setCurrentIndex(model_.index(0, 4));
        ShowDetails(0);
    }
}

void TfrmBRT021::ShowDetails(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const int cols[] = {4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 6; ++i) details_[i].second->setText(model_.item(row, cols[i])->text());
}

namespace {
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
    f.exec();
}
}  // namespace

void sg_InstallAuditTrailViewer() { audit_SetTrailViewer(&showTrail); }
