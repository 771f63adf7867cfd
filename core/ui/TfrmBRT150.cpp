/*
 * Stores named grid filters in SysGridFilter and lets the user edit, save, load and apply them.
 * The free functions do the database work and report SQL errors themselves; the dialog calls them
 * and keeps the loaded rows in saved_, parallel to its list. The caller sets the x fields and then
 * calls start(), which puts the grid's present filter in the editor and loads the list. Selecting
 * a saved filter changes the editor; the grid changes when applyFilter runs. sGridID links the
 * steps: 0 makes update insert a row, another value makes it change that row.
 */
#include "core/ui/TfrmBRT150.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/BrtGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kEnterDescription = "Enter the Filter Description";

// Writes the filter text to an existing row through the query object shared in gData. The text
// goes in as UTF-8 bytes by parameter, not as part of the SQL, so quotes in it need no escaping.
// The parameters are cleared before and after, on failure too, so none carries over to another
// statement.
bool writeFilterText(int gridId, const GridFilter& filter) {
    BrtQuery& q = gData.vUpdTemplate;
    q.Close();
    q.ClearParams();
    q.SetSQL(QStringLiteral("UPDATE SysGridFilter SET  FilterText = :imgBlob WHERE GridID = ") +
             sg_Quoted(QString::number(gridId)));
    q.SetParam(QStringLiteral("imgBlob"), filter.toText().toUtf8());
    try {
        q.ExecSQL();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysGridFilter :-\r\n") + e.message(),
                     QStringLiteral("BRT150"), QStringLiteral("SaveFilter"));
        q.ClearParams();
        return false;
    }
    q.ClearParams();
    return true;
}

// Stores a blank status first, so an earlier error does not remain once a description is given.
bool descriptionOk(const QString& description) {
    sg_StoreStatusMessage(1, QString(), QString());
    if (description.trimmed().isEmpty()) {
        sg_StoreStatusMessage(1, QStringLiteral("Error"), QLatin1String(kEnterDescription));
        return false;
    }
    return true;
}

// Upper-casing comes before the cut because it can lengthen the text: 60 times "ß" becomes 120
// letters "S", which are then cut to 100.
QString filterDescription(const QString& d) { return d.toUpper().left(100); }

}  // namespace

// Without allUsers the list is limited to gUserCode and the form; with it, to the form. A blank
// sub-key adds no condition, so filters of every sub-key are listed.
QString gridFilterListSQL(const QString& formCode, const QString& subKey, bool allUsers) {
    QString sql = QStringLiteral("SELECT * FROM SysGridFilter WITH (NOLOCK) ");
    if (!allUsers)
        sql += QStringLiteral(" WHERE [UserCode] = ") + sg_Quoted(gUserCode) + QStringLiteral(" AND [FormCode] = ") +
               sg_Quoted(formCode);
    else
        sql += QStringLiteral(" WHERE [FormCode] = ") + sg_Quoted(formCode);
    if (!subKey.trimmed().isEmpty()) sql += QStringLiteral(" AND [SubKey] = ") + sg_Quoted(subKey);
    return sql + QStringLiteral(" ORDER BY [FilterDesc] ");
}

bool gridFilterLoad(const QString& formCode, const QString& subKey, bool allUsers, std::vector<SavedGridFilter>& out) {
    out.clear();
    BrtQuery q(QStringLiteral("qryGridFilters"), &gData.Brantel);
    q.SetSQL(gridFilterListSQL(formCode, subKey, allUsers));
    try {
        q.Open();
        for (; !q.Eof(); q.Next()) {
            SavedGridFilter f;
            f.gridId = q.FieldByName(QStringLiteral("GridID")).AsInteger();
            f.userCode = q.FieldByName(QStringLiteral("UserCode")).AsString();
            f.formCode = q.FieldByName(QStringLiteral("FormCode")).AsString();
            f.subKey = q.FieldByName(QStringLiteral("SubKey")).AsString();
            f.description = q.FieldByName(QStringLiteral("FilterDesc")).AsString();
            f.filterText = q.FieldByName(QStringLiteral("FilterText")).AsBytes();
            out.push_back(std::move(f));
        }
    } catch (const brt::db::DbError& e) {
        // Rows read before the failure are dropped, so the caller gets the full list or an empty
        // one.
        out.clear();
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysGridFilters :-\r\n") + e.message(),
                     QStringLiteral("BRT150"), QStringLiteral("BuildGrid"));
        return false;
    }
    return true;
}

// Returns the new GridID, or 0 if the description is blank, no number could be drawn or a write
// failed. The row is inserted first without its text; writeFilterText then finds it by GridID.
int gridFilterSaveAs(const QString& formCode, const QString& subKey, const QString& description, const GridFilter& filter) {
    if (!descriptionOk(description)) return 0;
    int gridId = 0;
    try {
        gridId = sld_GenerateDocNo(gCO, gBranch, QStringLiteral("UTL"), QStringLiteral("UTLGRD")).toInt();
    } catch (const std::exception& e) {
        sg_ShowError(QStringLiteral("999999"), QString::fromStdString(e.what()), QStringLiteral("BRT150"),
                     QStringLiteral("SaveFilter"));
        return 0;
    }
    if (gridId <= 0) return 0;
    sg_AddSQL(QStringLiteral("INSERT INTO [SysGridFilter] ( [CO], [GridID], [UserCode], [FormCode], [SubKey], [FilterDesc]  ) VALUES ( ") +
                  QStringList{sg_Quoted(gCO), sg_Quoted(QString::number(gridId)), sg_Quoted(gUserCode), sg_Quoted(formCode),
                              sg_Quoted(subKey), sg_Quoted(filterDescription(description))}
                      .join(QLatin1Char(',')) +
                  QLatin1Char(')'),
              QStringLiteral("NEW"));
    // A filter whose row was not written has nowhere to keep its text.
    if (!gData.brt_ExecSQL(1)) return 0;
    if (!writeFilterText(gridId, filter)) return 0;
    return gridId;
}

// Changes description, sub-key and text. User and form code are not in the SET list, so a filter
// of another user stays under that user.
bool gridFilterUpdate(int gridId, const QString& subKey, const QString& description, const GridFilter& filter) {
    if (!descriptionOk(description)) return false;
    sg_AddSQL(QStringLiteral("UPDATE SysGridFilter SET [FilterDesc] = ") + sg_Quoted(filterDescription(description)) +
                  QStringLiteral(",[SubKey] = ") + sg_Quoted(subKey) + QStringLiteral(" WHERE [GridID] = ") +
                  sg_Quoted(QString::number(gridId)),
              QStringLiteral("NEW"));
    if (!gData.brt_ExecSQL(1)) return false;
    return writeFilterText(gridId, filter);
}

// False means either that the user declined or that the statement failed, so a caller can reload
// its list on true alone.
bool gridFilterDelete(int gridId, const QString& description) {
    if (!sg_AskYesNo(QStringLiteral("DELETE"), QStringLiteral("Delete Filter ?\r\n") + description)) return false;
    sg_AddSQL(QStringLiteral("DELETE FROM SysGridFilter  WHERE [GridID] = ") + sg_Quoted(QString::number(gridId)),
              QStringLiteral("NEW"));
    return gData.brt_ExecSQL(1);
}

// An empty text, or one that fromText rejects as invalid, gives a default-constructed filter, so a
// damaged row does not throw into the dialog.
GridFilter gridFilterOf(const SavedGridFilter& saved) {
    if (saved.filterText.isEmpty()) return {};
    try {
        return GridFilter::fromText(QString::fromUtf8(saved.filterText));
    } catch (const std::invalid_argument&) {
        return {};
    }
}

// ---- the dialog ----

TfrmBRT150::TfrmBRT150(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBRT150"));
    setWindowTitle(QStringLiteral("Data Grid Filters"));
    setModal(true);
    auto* outer = new QHBoxLayout(this);

    auto* bar = new QVBoxLayout;
    auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(box);
        bar->addWidget(box);
        return l;
    };
    // A key adds an action next to the button, connected to the same slot; adding it to the dialog
    // makes the shortcut work there. An empty key, as for Delete Filter, creates the button alone.
    auto item = [&](QVBoxLayout* into, const QString& text, const QKeySequence& key, auto slot) {
        auto* b = new QPushButton(text, this);
        into->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        if (!key.isEmpty()) {
            auto* a = new QAction(text, this);
            a->setShortcut(key);
            addAction(a);
            connect(a, &QAction::triggered, this, slot);
        }
        return b;
    };
    QVBoxLayout* options = group(QStringLiteral("Options"));
    item(options, QStringLiteral("Apply Filter"), QKeySequence(Qt::Key_F10), &TfrmBRT150::applyFilter);
    // Escape is bound here so that it runs exitForm and sets xReturn to CANCEL; QDialog's own
    // handling would just reject.
    item(options, QStringLiteral("Exit"), QKeySequence(Qt::Key_Escape), &TfrmBRT150::exitForm);
    QVBoxLayout* functions = group(QStringLiteral("Functions"));
    item(functions, QStringLiteral("Save Filter"), QKeySequence(Qt::Key_F9), &TfrmBRT150::saveFilter);
    item(functions, QStringLiteral("Delete Filter"), QKeySequence(), &TfrmBRT150::deleteFilter);
    item(functions, QStringLiteral("Select Filter"), QKeySequence(), [this] { selectFilter(list_->currentRow()); });
    btnAllUsers_ = item(functions, QStringLiteral("Show ALL Users"), QKeySequence(), &TfrmBRT150::toggleAllUsers);
    auto* f8 = new QAction(this);
    f8->setShortcut(QKeySequence(Qt::Key_F8));
    addAction(f8);
    connect(f8, &QAction::triggered, this, &TfrmBRT150::update);
    bar->addStretch(1);
    outer->addLayout(bar);

    auto* main = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Filters for Form "), this));
    edtFormCode_ = new QLineEdit(this);
    edtFormCode_->setReadOnly(true);
    edtFormName_ = new QLineEdit(this);
    edtFormName_->setReadOnly(true);
    header->addWidget(edtFormCode_);
    header->addWidget(edtFormName_, 1);
    header->addWidget(new QLabel(QStringLiteral("Selected Filter"), this));
    edtSelected_ = new QLineEdit(this);
    edtSelected_->setReadOnly(true);
    header->addWidget(edtSelected_, 1);
    lblID_ = new QLabel(QStringLiteral("ID : 0"), this);
    header->addWidget(lblID_);
    main->addLayout(header);

    conditions_ = new QTableWidget(0, 3, this);
    conditions_->setObjectName(QStringLiteral("FilterEditor"));
    conditions_->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Condition"), QStringLiteral("Value")});
    conditions_->horizontalHeader()->setStretchLastSection(true);
    main->addWidget(conditions_, 1);
    auto* editorButtons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add Condition"), this);
    auto* remove = new QPushButton(QStringLiteral("Remove Condition"), this);
    matchAny_ = new QCheckBox(QStringLiteral("Any condition may hold (OR)"), this);
    editorButtons->addWidget(add);
    editorButtons->addWidget(remove);
    editorButtons->addWidget(matchAny_);
    editorButtons->addStretch(1);
    main->addLayout(editorButtons);
    connect(add, &QPushButton::clicked, this, [this] { addConditionRow({}); });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (conditions_->currentRow() >= 0) conditions_->removeRow(conditions_->currentRow());
    });

    // The rows must stay in the order loadList writes them: selectFilter and deleteFilter use the
    // row number as an index into saved_, so sorting inside the table would pick the wrong filter.
    list_ = new QTableWidget(0, 4, this);
    list_->setObjectName(QStringLiteral("SavedFilters"));
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("User Code"), QStringLiteral("Filter Description"), QStringLiteral("SubKey"), QStringLiteral("GridID")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    main->addWidget(list_, 1);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { selectFilter(row); });

    savePanel_ = new QGroupBox(QStringLiteral("Save / Update Filter"), this);
    auto* sp = new QHBoxLayout(savePanel_);
    sp->addWidget(new QLabel(QStringLiteral("Filter Description"), savePanel_));
    edtDescription_ = new QLineEdit(savePanel_);
    edtDescription_->setMaxLength(100);
    // textEdited is emitted for user input but not for setText(), so this does not call itself
    // again.
    connect(edtDescription_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) edtDescription_->setText(t.toUpper());
    });
    sp->addWidget(edtDescription_, 1);
    auto* btnSaveAs = new QPushButton(QStringLiteral("Save As..."), savePanel_);
    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), savePanel_);
    auto* btnUpdate = new QPushButton(QStringLiteral("Update "), savePanel_);
    sp->addWidget(btnSaveAs);
    sp->addWidget(btnCancel);
    sp->addWidget(btnUpdate);
    connect(btnSaveAs, &QPushButton::clicked, this, &TfrmBRT150::saveAs);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmBRT150::cancelSave);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmBRT150::update);
    savePanel_->hide();
    main->addWidget(savePanel_);
    outer->addLayout(main, 1);
    resize(820, 520);
}

// The combo boxes offer the grid's visible columns and the operators. For a column that is not
// found, such as an empty name, findText gives -1, and max() turns that into the first entry.
void TfrmBRT150::addConditionRow(const GridCondition& c) {
    const int r = conditions_->rowCount();
    conditions_->insertRow(r);
    auto* col = new QComboBox(conditions_);
    if (xDBTableView)
        for (const QString& name : xDBTableView->visibleColumns()) col->addItem(name);
    // MatchFixedString ignores case, so "Status" finds "STATUS".
    col->setCurrentIndex(std::max(0, col->findText(c.column, Qt::MatchFixedString)));
    auto* op = new QComboBox(conditions_);
    for (GridOp o : gridOps()) op->addItem(gridOpName(o));
    op->setCurrentIndex(std::max(0, op->findText(gridOpName(c.op))));
    conditions_->setCellWidget(r, 0, col);
    conditions_->setCellWidget(r, 1, op);
    conditions_->setItem(r, 2, new QTableWidgetItem(c.value));
}

// Reads the conditions as they stand in the table, saved or not. The check box means OR, so
// matchAll is its opposite.
GridFilter TfrmBRT150::editorFilter() const {
    GridFilter f;
    f.matchAll = !matchAny_->isChecked();
    for (int r = 0; r < conditions_->rowCount(); ++r) {
        auto* col = qobject_cast<QComboBox*>(conditions_->cellWidget(r, 0));
        auto* op = qobject_cast<QComboBox*>(conditions_->cellWidget(r, 1));
        // A row has no column text when the grid offered no visible columns; it is left out.
        if (!col || !op || col->currentText().isEmpty()) continue;
        const auto o = gridOpFromName(op->currentText());
        f.conditions.push_back({col->currentText(), o.value_or(GridOp::Equal),
                                conditions_->item(r, 2) ? conditions_->item(r, 2)->text() : QString()});
    }
    return f;
}

void TfrmBRT150::setEditorFilter(const GridFilter& filter) {
    // Old rows go first, because addConditionRow appends.
    conditions_->setRowCount(0);
    matchAny_->setChecked(!filter.matchAll);
    for (const auto& c : filter.conditions) addConditionRow(c);
}

// Must run after xDBTableView, xFormCode and xSubKey are set: the column choices, the form shown
// and the list depend on them. xReturn stays START until applyFilter or exitForm changes it.
void TfrmBRT150::start() {
    if (xDBTableView) setEditorFilter(xDBTableView->filter());
    edtFormCode_->setText(xFormCode);
    edtFormName_->setText(xFormName);
    sAllUsers = QStringLiteral("N");
    xReturn = QStringLiteral("START");
    loadList();
}

// After a failed load saved_ is empty, so the list is emptied too. The user column is hidden while
// the list holds just the current user's filters.
void TfrmBRT150::loadList() {
    gridFilterLoad(xFormCode, xSubKey, sAllUsers != QLatin1String("N"), saved_);
    list_->setRowCount(int(saved_.size()));
    for (int r = 0; r < int(saved_.size()); ++r) {
        const auto& s = saved_[size_t(r)];
        list_->setItem(r, 0, new QTableWidgetItem(s.userCode));
        list_->setItem(r, 1, new QTableWidgetItem(s.description));
        list_->setItem(r, 2, new QTableWidgetItem(s.subKey));
        list_->setItem(r, 3, new QTableWidgetItem(QString::number(s.gridId)));
    }
    list_->setColumnHidden(0, sAllUsers == QLatin1String("N"));
}

void TfrmBRT150::toggleAllUsers() {
    // The switch is changed before the list is loaded, since loadList reads it. The caption names
    // what the next click does: with Y it reads "Show This User".
    sAllUsers = sAllUsers == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N");
    btnAllUsers_->setText(sAllUsers == QLatin1String("Y") ? QStringLiteral("Show This User") : QStringLiteral("Show ALL Users"));
    loadList();
}

void TfrmBRT150::selectFilter(int row) {
    if (row < 0 || row >= int(saved_.size())) return;
    const auto& s = saved_[size_t(row)];
    sGridID = s.gridId;
    lblID_->setText(QStringLiteral("ID : ") + QString::number(s.gridId));
    edtSelected_->setText(s.description);
    edtDescription_->setText(s.description);
    // A saved filter without text leaves the conditions in the editor as they are; another one
    // replaces them.
    if (!s.filterText.isEmpty()) setEditorFilter(gridFilterOf(s));
}

void TfrmBRT150::saveFilter() {
    // A chosen filter offers its own description; with none chosen the edit starts blank. This
    // just opens the panel, and writing is left to saveAs and update.
    edtDescription_->setText(sGridID > 0 ? edtSelected_->text() : QString());
    savePanel_->show();
    edtDescription_->setFocus();
}

void TfrmBRT150::cancelSave() { savePanel_->hide(); }

void TfrmBRT150::saveAs() {
    // On failure the panel stays open with the typed text, so the user can try again.
    if (gridFilterSaveAs(xFormCode, xSubKey, edtDescription_->text(), editorFilter()) == 0) return;
    // With no filter chosen any more, a later update() inserts another row.
    sGridID = 0;
    savePanel_->hide();
    loadList();
}

// Inserts when sGridID is 0, otherwise changes that row: with 7, the row with GridID 7 is updated.
// The name hides QWidget::update(), so a plain update() call inside this class saves the filter
// and does not repaint.
void TfrmBRT150::update() {
    if (sGridID == 0) {
        if (gridFilterSaveAs(xFormCode, xSubKey, edtDescription_->text(), editorFilter()) == 0) return;
    } else if (!gridFilterUpdate(sGridID, xSubKey, edtDescription_->text(), editorFilter())) {
        return;
    }
    sGridID = 0;
    savePanel_->hide();
    list_->setFocus();
}

void TfrmBRT150::deleteFilter() {
    const int row = list_->currentRow();
    if (row < 0 || row >= int(saved_.size())) return;
    // The list is reloaded after a real deletion; a declined question leaves it and its current
    // row alone.
    if (gridFilterDelete(saved_[size_t(row)].gridId, saved_[size_t(row)].description)) loadList();
}

// Takes the conditions from the editor, so a filter can be applied without being saved. A null
// grid is passed over, and the dialog still closes with OK.
void TfrmBRT150::applyFilter() {
    xReturn = QStringLiteral("OK");
    if (xDBTableView) xDBTableView->setFilter(editorFilter());
    accept();
}

void TfrmBRT150::exitForm() {
    xReturn = QStringLiteral("CANCEL");
    reject();
}
