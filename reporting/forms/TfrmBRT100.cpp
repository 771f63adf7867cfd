#include "reporting/forms/TfrmBRT100.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/lookups/SysCrd.h"
#include "reporting/run/SysReport.h"
#include "ui_TfrmBRT100.h"
#include "core/ui/SysFuncUi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Prefix slots.
enum Pf {
    pSupplier, pDept, pSubDept, pCat1, pCat2, pCat3, pCat4, pStatus, pHeadGrp, pProperty,
    pKVI, pTDSS, pExpress, pVariant, pDesc, pScale, pBinLoc, pDefWH, pDispWH, pTile, pCount
};

// One check list: its control, selection type, column forms, criterion and
// where its items come from (empty SQL: fixed items).
struct ListSpec {
    QString name, type, single, multi, criterion;
    int prefix;
    int captionParam;  // STK parameter naming the criterion, 0: criterion as given
    QString sql;       // {CO} the quoted company, {BR} the quoted branch
    int labelParam = 0;  // STK parameter naming the list's label, 0: as the criterion
};

const QStringList kStatusItems = {QStringLiteral("Active | A"), QStringLiteral("on Hold | H"),
                                  QStringLiteral("Restricted | R"), QStringLiteral("Pending Delete | D"),
                                  QStringLiteral("Archived Items | X")};

std::vector<ListSpec> listSpecs() {
    const auto simple = [](const char* cols, const char* table, const char* order) {
        return QStringLiteral("SELECT %1 FROM %2 WITH (NOLOCK) WHERE [CO] = {CO} ORDER BY %3")
            .arg(QLatin1String(cols), QLatin1String(table), QLatin1String(order));
    };
    std::vector<ListSpec> v = {
        {"clSupplier", "SUPPLIER", "SUPPLIER = ", "SUPPLIER IN ( ", "Supplier", pSupplier, 0,
         QStringLiteral("SELECT [Account], [Name] FROM CRDMaster WITH (NOLOCK) WHERE [CO] = {CO} AND [Trade] = 'Y' ORDER BY [Name]")},
        {"clDept", "DEPT", "DEPTCODE = ", "DEPTCODE IN ( ", "Department", pDept, 0,
         simple("[DeptCode], [Description]", "StkDept", "[Description]")},
        {"clSubDept", "SUBDEPT", "SUBDEPT = ", "SUBDEPT IN ( ", "Sub-Department", pSubDept, 0,
         simple("[SubDept], [Description]", "StkSubDept", "[Description], [SubDept]")},
    };
    for (int n = 1; n <= 4; ++n)
        v.push_back({QStringLiteral("clCat%1").arg(n), QStringLiteral("CAT%1").arg(n), QStringLiteral("CATEGORY%1 = ").arg(n),
                     QStringLiteral("CATEGORY%1 IN ( ").arg(n), QStringLiteral("Category %1").arg(n), pCat1 + n - 1, 123 + n,
                     QStringLiteral("SELECT [Category%1], [Description] FROM StkCategory%1 WITH (NOLOCK) WHERE [CO] = {CO} "
                                    "ORDER BY [Description]")
                         .arg(n)});
    v.push_back({"clVariant", "VARIANT", "VARIANT = ", "Variant IN ( ", "Variant", pVariant, 0,
                 simple("[VariantCode], [Description]", "StkVariant", "[Description]")});
    v.push_back({"clBinLoc", "BINLOC", "Binlocation = ", "Binlocation IN ( ", "Bin Location", pBinLoc, 0,
                 QStringLiteral("SELECT T0.BinLoc, T1.WHName FROM STKBinLoc T0 WITH (NOLOCK) INNER JOIN SYSWH T1 WITH (NOLOCK) "
                                "ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.WH = T0.WH WHERE T0.CO = {CO} AND "
                                "T0.Branch = {BR} ORDER BY T0.BinLoc")});
    const QString wh = QStringLiteral(
        "SELECT [WH], [WHName] FROM SysWH WITH (NOLOCK) WHERE [CO] = {CO} AND [Branch] = {BR} ORDER BY [WH]");
    v.push_back({"clDefaultWH", "DEFAULTWH", "DefaultWH = ", "DefaultWH IN ( ", "Default Warehouse", pDefWH, 0, wh});
    v.push_back({"clDispatchWH", "DISPATCHWH", "DispatchWH = ", "DispatchWH IN ( ", "Dispatch Warehouse", pDispWH, 0, wh});
    v.push_back({"clStatus", "STATUS", "STATUS = ", "STATUS IN ( ", "Status", pStatus, 0, QString()});
    v.push_back({"clHeadGroup", "CAT0", "FOOD = ", "FOOD IN ( ", "Head Group", pHeadGrp, 148,
                 simple("[Category0], [Description]", "StkCategory0", "[Description]")});
    for (int n = 1; n <= 10; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        v.push_back({QStringLiteral("clProp") + nn, QStringLiteral("PROP") + nn, QStringLiteral("PROPERTY") + nn + QStringLiteral(" = "),
                     QStringLiteral("PROPERTY") + nn + QStringLiteral(" IN ( "), QStringLiteral("Property ") + nn, pProperty, 0,
                     QStringLiteral("SELECT [PropCode], [PropDescription] FROM StkProperty WITH (NOLOCK) WHERE [CO] = {CO} AND "
                                    "[PropNo] = '%1' ORDER BY [PropDescription]")
                         .arg(n),
                     127 + n});
    }
    return v;
}

struct FlagSpec {
    const char* caption;
    int prefix;
    const char* column;
};
// In the order their conditions are written.
const FlagSpec kFlags[] = {{"KVI Items", pKVI, "KVI"},          {"TDSS Items", pTDSS, "TDSS"},
                           {"Express Items", pExpress, "Express"}, {"Sale Items", pScale, "SaleItem"},
                           {"Tile Items", pTile, "TileItem"},    {"Purchase Items", pScale, "PurchaseItem"},
                           {"Virtual Card", pScale, "VirtualCard"}, {"Serial Track", pScale, "SerialTrack"},
                           {"eCommerce Items", pScale, "OnlineRange"}, {"Beverage Items", pScale, "BeverageItem"},
                           {"B.O.M Items", pScale, "BOMItem"}};
struct Exclusion {
    const char* caption;
    const char* type;
};
const Exclusion kExclusions[] = {{" Parent Items", "P"}, {"KIT Items", "K"}, {"Miscellaneous Items", "M"}, {"Services Items", "X"}};

QString itemCode(const QString& item) {
    const int bar = int(item.indexOf(QLatin1Char('|')));
    return bar < 0 ? item.trimmed() : item.mid(bar + 1).trimmed();
}
QString itemName(const QString& item) {
    const int bar = int(item.indexOf(QLatin1Char('|')));
    return bar < 0 ? QString() : item.left(bar).trimmed();
}

TfrmBRT100::SupplierPicker& supplierPicker() {
    static TfrmBRT100::SupplierPicker p;
    return p;
}

}  // namespace

void TfrmBRT100::SetSupplierPicker(SupplierPicker picker) { supplierPicker() = std::move(picker); }

TfrmBRT100::TfrmBRT100(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT100>()) {
    ui->setupUi(this);
    pages_ = ui->pgPages;
    cmbOrderBy_ = ui->cmbOrderBy;
    statusBar_ = ui->StatusBar1;
    statusBar_->addPanel(QStringLiteral("BRT100"), 80);
    statusBar_->addPanel(QString(), 300, true);
    statusBar_->addPanel(QString(), 300);

    auto* popup = new QMenu(this);
    const auto command = [this](ListCommand c) {
        for (auto& [name, list] : lists_)
            if (list->hasFocus()) ListCommandOn(list, c);
    };
    popup->addAction(QStringLiteral("Select &All"), this, [command] { command(ListCommand::SelectAll); });
    popup->addAction(QStringLiteral("&De-Select ALL"), this, [command] { command(ListCommand::DeselectAll); });
    popup->addAction(QStringLiteral("&Invert Selection"), this, [command] { command(ListCommand::Invert); });
    for (const ListSpec& s : listSpecs()) {
        auto* list = findChild<QListWidget*>(s.name);
        lists_[s.name] = list;
        connect(list, &QWidget::customContextMenuRequested, this,
                [popup, list](const QPoint& at) { list->setFocus(); popup->exec(list->mapToGlobal(at)); });
    }
    for (QLineEdit* e : findChildren<QLineEdit*>()) edits_[e->objectName()] = e;
    for (QCheckBox* b : findChildren<QCheckBox*>()) boxes_[b->text()] = b;
    const auto accountExit = [this] {
        try {
            edAccountExit();
        } catch (const std::exception& e) {
            sg_ShowErrorBox(QString::fromUtf8(e.what()));
        }
    };
    connect(ui->edAccount, &QLineEdit::editingFinished, this, accountExit);
    // The edit's button opens the pick list as "?" does.
    QAction* pick = ui->edAccount->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("edAccountButton"));
    connect(pick, &QAction::triggered, this, [this, accountExit] {
        ui->edAccount->setText(QStringLiteral("?"));
        accountExit();
    });
    connect(ui->dxAccept, &QPushButton::clicked, this, [this] { btnAcceptClick(); });
    connect(ui->dxExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    auto* acAccept = new QAction(this);
    acAccept->setShortcut(Qt::Key_F10);
    connect(acAccept, &QAction::triggered, this, [this] { btnAcceptClick(); });
    addAction(acAccept);
}

TfrmBRT100::~TfrmBRT100() { sg_DropChildConnections(this); }

void TfrmBRT100::SetUsualPrefixes(const QString& alias) {
    xPFSupplier = xPFDept = xPFSubDept = xPFCat1 = xPFCat2 = xPFCat3 = xPFCat4 = xPFStatus = xPFHeadGrp = xPFProperty =
        alias;
}

void TfrmBRT100::SetAllPrefixes(const QString& alias) {
    SetUsualPrefixes(alias);
    xPFKVI = xPFTDSS = xPFExpress = xPFVariant = xPFDesc = xPFScale = xPFBinLoc = xPFDefWH = xPFDispWH = xPFTile = alias;
}

QListWidget* TfrmBRT100::List(const QString& name) const {
    const auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : it->second;
}
QLineEdit* TfrmBRT100::Edit(const QString& name) const {
    const auto it = edits_.find(name);
    return it == edits_.end() ? nullptr : it->second;
}
QCheckBox* TfrmBRT100::Box(const QString& caption) const {
    const auto it = boxes_.find(caption);
    return it == boxes_.end() ? nullptr : it->second;
}

void TfrmBRT100::Tick(const QString& name, const QStringList& codes) {
    QListWidget* list = List(name);
    if (!list) return;
    for (int i = 0; i < list->count(); ++i)
        if (codes.contains(itemCode(list->item(i)->text()))) list->item(i)->setCheckState(Qt::Checked);
}

void TfrmBRT100::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // An exception must not cross the event loop: the failed read is
        // shown and the dialog closes without criteria.
        try {
            FormShow();
        } catch (const std::exception& e) {
            sg_ShowErrorBox(QString::fromUtf8(e.what()));
            btnExitClick();
        }
    }
}

QString TfrmBRT100::prefix(const QString& p) const {
    if (!xPFAll.trimmed().isEmpty()) return xPFAll.trimmed() + QLatin1Char('.');
    return p.trimmed().isEmpty() ? QString() : p.trimmed() + QLatin1Char('.');
}

void TfrmBRT100::fillList(QListWidget* list, const QString& sql) {
    list->clear();
    BrtQuery q(QStringLiteral("qryLoadCombo"), &gData.Brantel);
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        throw std::runtime_error(QStringLiteral("[BrtQuery.LoadCombo] SQL Error reading data for \"%1\".\r%2")
                                     .arg(list->objectName(), QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    for (; !q.Eof(); q.Next()) {
        auto* item = new QListWidgetItem(q.Fields(1).AsString() + QStringLiteral(" | ") + q.Fields(0).AsString(), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TfrmBRT100::FormShow() {
    sg_ClearStatusPanel(statusBar_, 1);
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Right Click on Combo-Box for Selection Options"), statusBar_, 2);
    gSelectionList.clear();
    xReturnSQL.clear();
    xSelected = QStringLiteral("N");
    flags_.clear();
    cmbOrderBy_->setCurrentIndex(0);
    sr_ClearExtraCriteria();
    xCriteriaLines.clear();
    if (xNoSupp == QLatin1String("Y")) edits_[QStringLiteral("edAccount")]->setEnabled(false);
    pages_->setCurrentIndex(0);
    const QString pfs[pCount] = {xPFSupplier, xPFDept, xPFSubDept, xPFCat1, xPFCat2, xPFCat3, xPFCat4,
                                 xPFStatus,   xPFHeadGrp, xPFProperty, xPFKVI, xPFTDSS, xPFExpress, xPFVariant,
                                 xPFDesc,     xPFScale, xPFBinLoc, xPFDefWH, xPFDispWH, xPFTile};
    for (int i = 0; i < pCount; ++i) sPF[i] = prefix(pfs[i]);
    for (const ListSpec& s : listSpecs()) {
        QListWidget* list = lists_[s.name];
        const int labelParam = s.labelParam ? s.labelParam : s.captionParam;
        if (auto* box = findChild<QGroupBox*>(s.name + QStringLiteral("Box")); box && labelParam) {
            const QString caption = sfbrt_GetParamValue(QStringLiteral("STK"), labelParam).trimmed();
            if (!caption.isEmpty()) box->setTitle(caption);
        }
        if (s.sql.isEmpty()) {
            list->clear();
            for (const QString& i : kStatusItems) {
                auto* item = new QListWidgetItem(i, list);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            continue;
        }
        QString sql = s.sql;
        fillList(list, sql.replace(QLatin1String("{CO}"), sg_Quoted(gCO)).replace(QLatin1String("{BR}"), sg_Quoted(gBranch)));
    }
}

void TfrmBRT100::ListCommandOn(QListWidget* list, ListCommand command) {
    sg_SetCursor(QStringLiteral("BUSY"));
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool on = command == ListCommand::SelectAll ||
                        (command == ListCommand::Invert && item->checkState() != Qt::Checked);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    sg_SetCursor(QStringLiteral("RESET"));
}

void TfrmBRT100::edAccountExit() {
    QLineEdit* account = edits_[QStringLiteral("edAccount")];
    QLineEdit* name = edits_[QStringLiteral("edSuppName")];
    QString typed = account->text().trimmed();
    if (typed == QLatin1String("?")) {
        QString pickedAccount, pickedName;
        const bool picked = supplierPicker() ? supplierPicker()(pickedAccount, pickedName)
                                             : crd_PickCreditor(QStringLiteral("Y"), pickedAccount, pickedName);
        if (!picked || pickedAccount.trimmed().isEmpty()) {
            account->setFocus();
            return;
        }
        account->setText(pickedAccount);
        name->setText(pickedName);
        typed = pickedAccount.trimmed();
    }
    if (typed.isEmpty()) return;
    BrtQuery q(QStringLiteral("qryCRDMaster"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Account], [Name] FROM CRDMaster WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gCreditorBranch) + QStringLiteral(" AND [Account] = ") +
             sg_Quoted(account->text()));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        throw std::runtime_error(QStringLiteral("[BrtQuery.Read_CRDMASTER] SQL Error reading object \"CRDMaster\".\r%1")
                                     .arg(QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    if (q.IsEmpty()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Account Number Entered was NOT FOUND"), statusBar_, 1);
        account->setFocus();
        return;
    }
    account->setText(q.FieldByName(QStringLiteral("Account")).AsString());
    name->setText(q.FieldByName(QStringLiteral("Name")).AsString());
}

bool TfrmBRT100::btnAcceptClick() {
    sg_ClearStatusPanel(statusBar_, 1);
    const auto text = [this](const char* n) { return edits_[QLatin1String(n)]->text().trimmed(); };
    const QString from = text("edDescFromChar"), to = text("edDescToChar");
    if (!from.isEmpty() && to.isEmpty()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Description TO Char. must be entered"), statusBar_, 1);
        edits_[QStringLiteral("edDescToChar")]->setFocus();
        return false;
    }
    if (from.isEmpty() && !to.isEmpty()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Description FROM Char. must be entered"), statusBar_, 1);
        edits_[QStringLiteral("edDescFromChar")]->setFocus();
        return false;
    }
    if (!from.isEmpty()) {
        edits_[QStringLiteral("edStockCode")]->clear();
        edits_[QStringLiteral("edDescription")]->clear();
    }
    for (const auto& [caption, box] : boxes_) flags_[caption] = box->isChecked() ? QStringLiteral("Y") : QString();

    QString sql;
    const QString account = text("edAccount");
    if (!account.isEmpty()) {
        sql += QStringLiteral(" AND ") + sPF[pSupplier] + QStringLiteral("SUPPLIER = ") + sg_Quoted(account) + QLatin1Char(' ');
        addCriterion(QStringLiteral("Supplier"), account + QLatin1Char('/') + text("edSuppName"));
    }
    if (const QString sc = text("edStockCode"); !sc.isEmpty()) {
        sql += QStringLiteral(" AND ") + sPF[pDesc] + QStringLiteral("StockCode LIKE ") +
               sg_QuotedLike(QStringLiteral("%"), sc, QStringLiteral("%")) + QLatin1Char(' ');
        addCriterion(QStringLiteral("StockCode"), edits_[QStringLiteral("edStockCode")]->text());
    }
    if (const QString ds = text("edDescription"); !ds.isEmpty()) {
        sql += QStringLiteral(" AND ") + sPF[pDesc] + QStringLiteral("DESCRIPTION1 LIKE ") +
               sg_QuotedLike(QStringLiteral("%"), ds, QStringLiteral("%")) + QLatin1Char(' ');
        addCriterion(QStringLiteral("Description"), edits_[QStringLiteral("edDescription")]->text());
    }
    if (!from.isEmpty() && !to.isEmpty()) {
        sql += QStringLiteral(" AND SUBSTRING(") + sPF[pDesc] + QStringLiteral("Description1,1,") +
               QString::number(from.size()) + QStringLiteral(") >= ") + sg_Quoted(from) + QLatin1Char(' ');
        sql += QStringLiteral(" AND SUBSTRING(") + sPF[pDesc] + QStringLiteral("Description1,1,") +
               QString::number(to.size()) + QStringLiteral(") <= ") + sg_Quoted(to) + QLatin1Char(' ');
        addCriterion(QStringLiteral("Description Char.Range"),
                            edits_[QStringLiteral("edDescFromChar")]->text() + QStringLiteral(" - ") +
                                edits_[QStringLiteral("edDescToChar")]->text());
    }
    for (const ListSpec& s : listSpecs()) {
        QListWidget* list = lists_[s.name];
        QStringList codes;  // the condition's slots
        for (int i = 0; i < list->count(); ++i) {
            const QString item = list->item(i)->text();
            if (list->item(i)->checkState() != Qt::Checked || item.trimmed().isEmpty()) continue;
            gSelectionList.push_back(std::make_unique<TSelectionList>(TSelectionList{s.type, itemCode(item), itemName(item)}));
            if (codes.size() < kCodeSlots) codes << itemCode(item);
        }
        if (codes.isEmpty()) continue;
        QString criterion = s.criterion;
        if (s.captionParam) {
            const QString caption = sfbrt_GetParamValue(QStringLiteral("STK"), s.captionParam).trimmed();
            if (!caption.isEmpty()) criterion = caption;
        }
        if (codes.size() == 1) {
            sql += QStringLiteral(" AND ") + sPF[s.prefix] + s.single + sg_Quoted(codes.first());
            addCriterion(criterion, codes.first());
        } else {
            QStringList quoted;
            QString value;
            for (const QString& c : codes) {
                quoted << sg_Quoted(c);
                value += c + QStringLiteral(", ");
            }
            sql += QStringLiteral(" AND ") + sPF[s.prefix] + s.multi + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
            addCriterion(criterion, value);
        }
    }
    for (const FlagSpec& f : kFlags)
        if (flags_[QLatin1String(f.caption)] == QLatin1String("Y"))
            sql += QStringLiteral(" AND ") + sPF[f.prefix] + QLatin1String(f.column) + QStringLiteral(" = 'Y'");
    for (const Exclusion& x : kExclusions)
        if (flags_[QLatin1String(x.caption)] == QLatin1String("Y"))
            sql += QStringLiteral(" AND ") + sPF[pScale] + QStringLiteral("StockType <> ") + sg_Quoted(QLatin1String(x.type));

    static const std::pair<int, const char*> kOrder[] = {{pDept, "STOCKCODE "}, {pSupplier, "SUPPLIER "}, {pDept, "DEPTCODE "},
                                                         {pHeadGrp, "FOOD "}, {pCat1, "CATEGORY1 "}, {pCat2, "CATEGORY2 "},
                                                         {pCat3, "CATEGORY3 "}, {pCat4, "CATEGORY4 "}, {pVariant, "VARIANT "}};
    const int order = sg_GetCode(cmbOrderBy_->currentText()).toInt();
    if (order >= 0 && order < int(std::size(kOrder)))
        xReturnOrder = QStringLiteral(" ORDER BY ") + sPF[kOrder[order].first] + QLatin1String(kOrder[order].second);
    xReturnSQL = sql;
    if (!sql.trimmed().isEmpty()) {
        xSelected = QStringLiteral("Y");
        xAccount = edits_[QStringLiteral("edAccount")]->text();
    }
    accept();
    return true;
}

void TfrmBRT100::btnExitClick() {
    xReturnSQL.clear();
    xSelected = QStringLiteral("N");
    reject();
}

void TfrmBRT100::addCriterion(const QString& criterion, const QString& value) {
    xCriteriaLines.push_back({criterion, value});
    sr_AddExtraCriteria(criterion, value);
}
