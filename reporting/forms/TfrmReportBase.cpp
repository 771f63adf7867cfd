#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/ReportRunLock.h"

#include "core/DataModules.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"
#include "core/ui/ScrollPanel.h"
#include "core/ui/SysFuncUi.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTextDocument>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
bool given(const char* s) { return s && *s; }

// The form's description: as tall as its text needs at the width it has,
// so no line of it hides behind a scroll bar.
class FittingMemo : public QTextEdit {
public:
    FittingMemo(const QString& text, QWidget* parent) : QTextEdit(parent) {
        setAcceptRichText(false);
        setPlainText(text);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A text rewritten at show (the company's own terms) fits again.
        connect(this, &QTextEdit::textChanged, this, [this] { fit(); });
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QTextEdit::resizeEvent(e);
        fit();
    }

private:
    void fit() {
        document()->setTextWidth(viewport()->width());
        const int needed = int(std::ceil(document()->size().height())) + 2 * frameWidth();
        if (needed != height()) setFixedHeight(needed);
    }
};

// An action of the form behind a key.
QAction* keyAction(QWidget* form, const QKeySequence& key) {
    auto* a = new QAction(form);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form->addAction(a);
    return a;
}

}  // namespace

TfrmReportBase::TfrmReportBase(const ReportFormSpec& spec, QWidget* parent)
    : QWidget(parent), spec_(spec), flow_(QString::fromLatin1(spec.code)) {
    setWindowTitle(text(spec_.caption));
    setObjectName(QStringLiteral("Tfrm") + ReportCode());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto* pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto* main = new QVBoxLayout(pnlMain);
    auto* image = new QLabel(pnlMain);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    image->setAlignment(Qt::AlignCenter);
    main->addWidget(image);
    memo_ = new FittingMemo(text(spec_.memo), pnlMain);
    memo_->setObjectName(QStringLiteral("cxMemo1"));
    memo_->setReadOnly(true);
    QFont bold = memo_->font();
    bold.setBold(true);
    memo_->setFont(bold);
    main->addWidget(memo_);
    auto* group = new QGroupBox(pnlMain);
    group->setObjectName(QStringLiteral("AdvGroupBox1"));
    criteriaLayout_ = new QFormLayout(group);
    main->addWidget(group, 1);
    if (spec_.gridOutputBox) {
        gridOutput_ = new QCheckBox(QStringLiteral("Output to Grid Only"), pnlMain);
        gridOutput_->setObjectName(QStringLiteral("chkGridOutPut"));
        controls_[gridOutput_->objectName()] = gridOutput_;
        main->addWidget(gridOutput_);
    }
    // What the additional criteria narrow the report to, while they hold.
    lblCriteria_ = new QLabel(pnlMain);
    lblCriteria_->setObjectName(QStringLiteral("lblCriteria"));
    lblCriteria_->setWordWrap(true);
    lblCriteria_->hide();
    main->addWidget(lblCriteria_);
    // The criteria scroll in a window lower than they are.
    body->addWidget(new ScrollPanel(pnlMain, this), 1);

    // The navigation bar: "Options" and "Functions".
    nav_ = new NavBar(this);
    QGroupBox* options = nav_->addGroup(QStringLiteral("dxOptions"), QStringLiteral("Options"));
    nav_->addItem(options, QStringLiteral("dxPrint"), text(spec_.printItem), [this] { dxPrintClick(); });
    nav_->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { dxExitClick(); });
    // "Functions" stands when it has an item: the additional criteria, or a
    // function of the member's own.
    functions_ = nav_->addGroup(QStringLiteral("dxFunctions"), QStringLiteral("Functions"));
    if (given(spec_.criteria.item))
        nav_->addItem(functions_, QStringLiteral("dxSTKCriteria"), text(spec_.criteria.item), [this] { dxSTKCriteriaClick(); });
    else
        functions_->hide();
    body->addWidget(nav_);

    // The actions behind the keys.
    const auto action = [&](const char* name, QKeySequence key, auto slot) {
        QAction* a = keyAction(this, key);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    action("acPrint", QKeySequence(Qt::Key_F10), [this] { dxPrintClick(); });
    action("acExit", QKeySequence(Qt::Key_Escape), [this] { dxExitClick(); });
    action("acCriteria", QKeySequence(Qt::Key_F5), [this] { dxSTKCriteriaClick(); });

    auto* bottom = new QHBoxLayout;
    statusBar_ = new MessageStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->addPanel(ReportCode(), 80);
    statusBar_->addPanel(text(spec_.title), 300, true);
    // The blank last panel gives its room to the messages: a narrow form's
    // message panel would show a few words of them.
    statusBar_->addPanel(QString(), 0);
    bottom->addWidget(statusBar_, 1);
    lblCnt_ = new QLabel(this);
    lblCnt_->setObjectName(QStringLiteral("lblCnt"));
    lblCnt_->hide();
    bottom->addWidget(lblCnt_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(130);
    bottom->addWidget(progress_);
    outer->addLayout(bottom);
    resize(760, 460);
}

TfrmReportBase::~TfrmReportBase() {
    // ~QWidget takes the focus off a field that has it, after this form's
    // members (and its member form's) are gone: no exit check may run then.
    sg_DropChildConnections(this);
}

// ---- declaration helpers ----

void TfrmReportBase::addFunction(const char* name, const QString& caption, const QKeySequence& key, std::function<void()> slot) {
    functions_->show();
    nav_->addItem(functions_, QLatin1String(name), caption, slot);
    QAction* a = keyAction(this, key);
    a->setText(caption);
    connect(a, &QAction::triggered, this, slot);
}

QLabel* TfrmReportBase::addRow(const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    criteriaLayout_->addRow(label, field);
    return label;
}

FormCriterion* TfrmReportBase::addCriterion(std::unique_ptr<FormCriterion> criterion, const QWidget* after) {
    FormCriterion* added = criterion.get();
    auto at = criteriaList_.end();
    if (after) {
        const auto holder = std::find_if(criteriaList_.begin(), criteriaList_.end(),
                                         [after](const auto& c) { return c->holds(after); });
        if (holder != criteriaList_.end()) at = holder + 1;
    }
    criteriaList_.insert(at, std::move(criterion));
    // The keys of every control the criterion holds.
    QWidget* field = added->field();
    QList<QWidget*> controls{field};
    if (field) controls += field->findChildren<QWidget*>();
    for (QWidget* c : controls)
        if (c && c->focusPolicy() != Qt::NoFocus && added->holds(c)) c->installEventFilter(this);
    return added;
}

BrtComboBox* TfrmReportBase::addCombo(const QString& name, const QString& caption, const QStringList& items,
                                      int startIndex) {
    auto* c = new BrtComboBox(this);
    c->setObjectName(name);
    for (const QString& i : items) c->addItem(i);
    controls_[name] = c;
    addKind<ComboCriterion>(caption, c, c, caption, startIndex);
    return c;
}

BrtComboBox* TfrmReportBase::addLoadedCombo(const QString& name, const QString& caption, const QString& key,
                                            const QString& firstEntry, const QString& filter1) {
    auto* c = new BrtComboBox(this);
    c->setObjectName(name);
    controls_[name] = c;
    addKind<LoadedComboCriterion>(caption, c, c, caption, key, firstEntry, filter1);
    return c;
}

void TfrmReportBase::addField(const QString& caption, QWidget* field, std::initializer_list<QWidget*> controls) {
    field->setParent(this);
    for (QWidget* c : controls) controls_[c->objectName()] = c;
    addRow(caption, field);
    // The row's controls are the criterion's: its own checks are the member's.
    struct Field : FormCriterion {
        Field(QWidget* row, const QString& caption) : FormCriterion(row, caption) {}
        bool holds(const QObject* control) const override {
            const auto* w = qobject_cast<const QWidget*>(control);
            return FormCriterion::holds(control) || (w && field()->isAncestorOf(w));
        }
    };
    addCriterion(std::make_unique<Field>(field, caption));
}

BrtComboBox* TfrmReportBase::addBranchCombo(const QString& caption, const BranchRule& rule, const QString& name) {
    auto* combo = new BrtComboBox(this);
    combo->setObjectName(name);
    controls_[name] = combo;
    addKind<BranchCriterion>(caption, combo, this, combo, caption, rule, branch_ == nullptr);
    if (!branch_) {
        branch_ = combo;
        connect(branch_, qOverload<int>(&QComboBox::activated), this, [this] { cmbBranchChange(); });
    }
    return combo;
}

BrtComboBox* TfrmReportBase::addWarehouseCombo(const QString& caption) {
    auto* combo = new BrtComboBox(this);
    combo->setObjectName(QStringLiteral("cmbWH"));
    controls_[combo->objectName()] = combo;
    warehouse_ = addKind<WarehouseCriterion>(caption, combo, combo, caption);
    return combo;
}

QLineEdit* TfrmReportBase::addPeriodEdit(const QString& name, const QString& caption, const QString& invalidMessage) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(name);
    edit->setValidator(new QIntValidator(0, 999999, edit));
    edit->setMaximumWidth(80);
    auto* button = new QToolButton(row);
    button->setText(QStringLiteral("..."));
    auto* dates = new QLineEdit(row);
    dates->setObjectName(name + QStringLiteral("Dates"));
    dates->setReadOnly(true);
    dates->setFocusPolicy(Qt::NoFocus);
    // Wide enough for the whole "yyyy/mm/dd - yyyy/mm/dd".
    dates->setMinimumWidth(dates->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 - 0000/00/00")) + 16);
    h->addWidget(edit);
    h->addWidget(button);
    h->addWidget(dates, 1);
    controls_[name] = edit;
    controls_[dates->objectName()] = dates;
    addKind<PeriodCriterion>(caption, row, edit, row, dates, caption, invalidMessage);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { periodExit(edit); });
    connect(button, &QToolButton::clicked, this, [this, edit] { periodButton(edit); });
    return edit;
}

QLineEdit* TfrmReportBase::addDateEdit(const QString& name, const QString& caption) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
    // "2026/12/05", or the same typed as "20261205".
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,8}|\\d{1,4}/\\d{0,2}(/\\d{0,2})?")), edit));
    controls_[name] = edit;
    DateCriterion* date = addKind<DateCriterion>(caption, edit, edit, caption);
    // A date that is incomplete or none is refused when the field is left,
    // not only when the report is asked for.
    connect(edit, &QLineEdit::editingFinished, this, [this, date] {
        if (!date->normalise()) refuse(date->edit(), date->notADate());
    });
    return edit;
}

QLineEdit* TfrmReportBase::addNumberEdit(const QString& name, const QString& caption) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setText(QStringLiteral("0"));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(120);
    controls_[name] = edit;
    addKind<NumberCriterion>(caption, edit, edit, caption);
    return edit;
}

double TfrmReportBase::number(const QLineEdit* edit) {
    const QString t = edit ? edit->text().trimmed() : QString();
    return t.isEmpty() ? 0.0 : t.toDouble();
}

void TfrmReportBase::dateRange(QLineEdit* from, QLineEdit* to) {
    const DateCriterion *f = criterion<DateCriterion>(from), *t = criterion<DateCriterion>(to);
    if (f && t) addCriterion(std::make_unique<DateRangeCriterion>(f, t), to);
}

void TfrmReportBase::periodRange(QLineEdit* from, QLineEdit* to) {
    const PeriodCriterion *f = criterion<PeriodCriterion>(from), *t = criterion<PeriodCriterion>(to);
    if (f && t) addCriterion(std::make_unique<PeriodRangeCriterion>(f, t), to);
}

void TfrmReportBase::setMonthToDate(QLineEdit* from, QLineEdit* to) {
    const QDate today = QDate::currentDate();
    from->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy/MM/dd")));
    to->setText(sg_GetDate(0));
}

QLineEdit* TfrmReportBase::addTextEdit(const QString& name, const QString& caption, bool readOnly) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    if (readOnly) edit->setFocusPolicy(Qt::NoFocus);
    controls_[name] = edit;
    addKind<FormCriterion>(caption, edit, edit, caption);
    return edit;
}

QCheckBox* TfrmReportBase::addCheckBox(const QString& name, const QString& caption, const QString& text) {
    auto* box = new QCheckBox(text.isEmpty() ? caption : text, this);
    box->setObjectName(name);
    controls_[name] = box;
    addKind<CheckCriterion>(text.isEmpty() ? QString() : caption, box, box, caption);
    return box;
}

std::vector<QRadioButton*> TfrmReportBase::addRadioButtons(const QString& caption,
                                                           const std::vector<std::pair<QString, QString>>& buttons,
                                                           int checked) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(row);
    std::vector<QRadioButton*> out;
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* b = new QRadioButton(buttons[i].second, row);
        b->setObjectName(buttons[i].first);
        group->addButton(b);
        h->addWidget(b);
        controls_[buttons[i].first] = b;
        out.push_back(b);
    }
    h->addStretch(1);
    addKind<RadioCriterion>(caption, row, row, caption, out, checked);
    return out;
}

bool TfrmReportBase::refuse(QWidget* field, const QString& message) {
    ClearStatus();
    ShowStatus(QStringLiteral("Error"), message);
    if (field) field->setFocus();
    return false;
}

TfrmReportBase::BalanceCriteria TfrmReportBase::addBalanceCriteria(const QStringList& optionItems) {
    BalanceCriteria c;
    c.period = addPeriodEdit(QStringLiteral("edAP"), QStringLiteral("Period"), QStringLiteral("Select the Period"));
    c.zero = addCheckBox(QStringLiteral("chkZeroBals"), QStringLiteral("Include ZERO Balances"));
    c.negative = addCheckBox(QStringLiteral("chkNegBals"), QStringLiteral("Include Negative Balances"));
    c.options = addCombo(QStringLiteral("cmbBalOptions"), QStringLiteral("Balance Options"), optionItems);
    return c;
}

void TfrmReportBase::showBalanceCriteria(const BalanceCriteria& c) {
    c.negative->setChecked(true);
    c.period->setText(QString::number(gAP));
    periodExit(c.period);
}

bool TfrmReportBase::requirePeriodAndBalanceOption(const BalanceCriteria& c) {
    if (c.period->text().trimmed().toInt() == 0) return refuse(c.period, QStringLiteral("Enter the Period"));
    if (code(c.options).trimmed().isEmpty()) return refuse(c.options, QStringLiteral("Select the Balance Options"));
    return true;
}

bool TfrmReportBase::validateDeclared() {
    for (const auto& c : criteriaList_)
        if (const QString message = c->check(); !message.isEmpty()) return refuse(c->field(), message);
    return true;
}

void TfrmReportBase::setMemoText(const QString& text) { memo_->setPlainText(text); }

void TfrmReportBase::setCaption(QWidget* field, const QString& caption) {
    if (FormCriterion* c = criterion<FormCriterion>(field)) c->setCaption(caption);
    if (auto* label = qobject_cast<QLabel*>(criteriaLayout_->labelForField(field))) label->setText(caption);
}

void TfrmReportBase::showField(QWidget* field, bool shown) {
    int row = -1;
    QFormLayout::ItemRole role;
    criteriaLayout_->getWidgetPosition(field, &row, &role);
    if (row >= 0)
        criteriaLayout_->setRowVisible(row, shown);
    else
        field->setVisible(shown);
}

void TfrmReportBase::growForGrid(int width) {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QScreen* screen = frame->screen();
    int height = std::max(frame->height(), screen ? screen->availableGeometry().height() - 250 : 600);
    // The criteria and the grid whole where the workspace has the room.
    if (const auto* body = findChild<QScrollArea*>(QStringLiteral("ScrollPanel")); body && body->widget())
        height = std::max(height, frame->height() + body->widget()->sizeHint().height() - body->viewport()->height());
    const QWidget* area = frame != this ? frame->parentWidget() : nullptr;
    if (area) height = std::min(height, area->height());
    frame->resize(std::max(frame->width(), width), height);
    if (!area) return;
    frame->move(std::max(0, std::min(frame->x(), area->width() - frame->width())),
                std::max(0, std::min(frame->y(), area->height() - frame->height())));
}

QLabel* TfrmReportBase::addHint(const QString& name, const QString& text) {
    auto* hint = new QLabel(text, this);
    hint->setObjectName(name);
    addKind<FormCriterion>(QString(), hint, hint, QString());
    return hint;
}

QLineEdit* TfrmReportBase::addLookupEdit(const QString& name, const QString& caption, const QString& companion,
                                         std::function<void()> onButton, std::function<void()> onExit, const QString& companionCaption) {
    return addLookup(name, caption, companion, std::move(onButton), std::move(onExit), companionCaption, nullptr);
}

QLineEdit* TfrmReportBase::addLookup(const QString& name, const QString& caption, const QString& companion,
                                     std::function<void()> onButton, std::function<void()> onExit, const QString& companionCaption,
                                     const AccountRule* account) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(name);
    edit->setMaximumWidth(140);
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
    });
    auto* button = new QToolButton(row);
    button->setObjectName(name + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    h->addWidget(edit);
    h->addWidget(button);
    controls_[name] = edit;
    if (!companion.isEmpty()) {
        auto* shown = new QLineEdit(row);
        shown->setObjectName(companion);
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
        if (!companionCaption.isEmpty()) {
            auto* label = new QLabel(companionCaption, row);
            label->setObjectName(QStringLiteral("lbl") + companion);
            label->setBuddy(shown);
            h->addWidget(label);
        }
        h->addWidget(shown, 1);
        controls_[companion] = shown;
    } else {
        h->addStretch(1);
    }
    if (account)
        addKind<AccountCriterion>(caption, row, edit, row, caption, std::move(onButton), std::move(onExit), *account);
    else
        addKind<LookupCriterion>(caption, row, edit, row, caption, std::move(onButton), std::move(onExit));
    connect(edit, &QLineEdit::editingFinished, this, [this, name] { lookupExitFor(name); });
    connect(button, &QToolButton::clicked, this, [this, name] { lookupButtonFor(name); });
    return edit;
}

void TfrmReportBase::lookupExitFor(const QString& name) {
    if (const LookupCriterion* c = criterion<LookupCriterion>(Control(name))) c->exit();
}

void TfrmReportBase::lookupButtonFor(const QString& name) {
    if (const LookupCriterion* c = criterion<LookupCriterion>(Control(name))) c->button();
}

QWidget* TfrmReportBase::Control(const QString& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}
BrtComboBox* TfrmReportBase::Combo(const QString& name) const { return qobject_cast<BrtComboBox*>(Control(name)); }
QLineEdit* TfrmReportBase::Edit(const QString& name) const { return qobject_cast<QLineEdit*>(Control(name)); }

QString TfrmReportBase::code(const BrtComboBox* combo) { return sr_ComboCode(combo); }

// ---- showing, activation, closing ----

void TfrmReportBase::FormShow() {
    // A hint in an empty edit shows whole ("Blank For All Accounts").
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e->placeholderText().isEmpty()) continue;
        const int wide = e->fontMetrics().horizontalAdvance(e->placeholderText()) + 16;
        if (e->maximumWidth() < wide) e->setMaximumWidth(wide);
        if (e->minimumWidth() < wide) e->setMinimumWidth(wide);
    }
    criteria_ = CriteriaChoice();
    showCriteria();
    // Each criterion at its default; the warehouses at show are those of the
    // stock branch, a change of branch refills them for the branch chosen.
    for (const auto& c : criteriaList_) c->show();
    if (gridOutput_) gridOutput_->setChecked(false);
    sSourceBranch = code(branch_);
    sWH = warehouse_ ? code(Combo(QStringLiteral("cmbWH"))) : QString();
    sTempFileName = flow_.WorkTable();
    OnShow();
}

void TfrmReportBase::cmbBranchChange() {
    sSourceBranch = code(branch_);
    if (!warehouse_) return;
    warehouse_->load(sSourceBranch);
    sWH = code(Combo(QStringLiteral("cmbWH")));
}

void TfrmReportBase::FormActivate() { SetMainToolbarButtons(text(spec_.toolbar)); }
void TfrmReportBase::FormDeactivate() { SetMainToolbarButtons(QStringLiteral("NNNNNNNNNN")); }

void TfrmReportBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (parentWidget()) parentWidget()->installEventFilter(this);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmReportBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) isActiveWindow() ? FormActivate() : FormDeactivate();
}

bool TfrmReportBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::WindowActivate) FormActivate();
        if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
        // The sub-window's own close button asks the form first.
        if (event->type() == QEvent::Close && running_) {
            event->ignore();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier)
            return enterKey(watched);
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Whether the control's name is among the blank-separated names.
bool named(const char* names, const QObject* control) {
    const QString name = control->objectName();
    return !name.isEmpty() && given(names) &&
           QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(name);
}

}  // namespace

bool TfrmReportBase::enterKey(QObject* control) {
    if (named(spec_.enter.stays, control)) return false;
    if (named(spec_.enter.prints, control)) {
        dxPrintClick();
        return true;
    }
    // Enter moves on to the next criteria control.
    focusNextChild();
    return true;
}

void TfrmReportBase::dxExitClick() {
    if (running_ || !ExitAllowed()) return;
    if (given(spec_.exitQuestion) && !sg_AskYesNo(QStringLiteral("Info"), text(spec_.exitQuestion))) return;
    if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
        parentWidget()->close();
    else
        close();
}

void TfrmReportBase::closeEvent(QCloseEvent* event) {
    // The run processes window messages, so the user could close the form
    // under it: refused until the run has ended.
    if (running_) {
        event->ignore();
        return;
    }
    if (!spec_.keepOpenEntry) RemoveOpenForm(sg_FormHint(this));
    event->accept();
}

// ---- status bar and progress ----

void TfrmReportBase::ShowStatus(const QString& kind, const QString& text) {
    if (kind == QLatin1String("Error") || kind == QLatin1String("Warn")) warned_ = true;
    sg_SetStatusPanel(kind, text, statusBar_, 1);
}

void TfrmReportBase::ShowWaitMessage() {
    // Without a message of its own the panel keeps what the extraction said last.
    if (!given(spec_.waitMessage)) return;
    ClearStatus();
    ShowStatus(text(spec_.waitKind), text(spec_.waitMessage));
}
void TfrmReportBase::ClearStatus() { sg_ClearStatusPanel(statusBar_, 1); }

QLabel* TfrmReportBase::counter() const {
    if (given(spec_.progress.label))
        if (auto* own = findChild<QLabel*>(QLatin1String(spec_.progress.label))) return own;
    return lblCnt_;
}

QString TfrmReportBase::ProgressText(int row, int rowCount) const {
    QString t = text(spec_.progress.text) + QString::number(row);
    if (spec_.progress.total) t += QLatin1Char('/') + QString::number(rowCount);
    return t;
}

void TfrmReportBase::StartProgress() {
    progress_->setValue(0);
    progress_->setTextVisible(true);
    QLabel* label = counter();
    label->setText(text(spec_.progress.text) + QStringLiteral("0"));
    label->show();
}

void TfrmReportBase::StepProgress(int row, int rowCount) {
    counter()->setText(ProgressText(row, rowCount));
    progress_->setValue(rowCount > 0 ? int(double(row) / double(rowCount) * 100.0) : 0);
    QCoreApplication::processEvents();
}

void TfrmReportBase::EndProgress() {
    progress_->setValue(0);
    progress_->setTextVisible(false);
}

// ---- criteria ----

void TfrmReportBase::dxSTKCriteriaClick() {
    if (spec_.criteria.kind == CriteriaKind::None || running_) return;
    // Criteria chosen earlier are dropped as soon as the dialog opens again.
    criteria_ = CriteriaChoice();
    showCriteria();
    CriteriaChoice chosen = sr_RunCriteriaDialog(spec_.criteria);
    if (!chosen.selected) return;
    criteria_ = std::move(chosen);
    ClearStatus();
    if (given(spec_.criteria.message)) ShowStatus(QStringLiteral("Info"), text(spec_.criteria.message));
    showCriteria();
}

void TfrmReportBase::showCriteria() {
    sCriteria = criteria_.selected ? QStringLiteral("Y") : QStringLiteral("N");
    sCriteriaSQL = criteria_.selected ? criteria_.sql : QString();
    QStringList lines;
    for (const auto& l : criteria_.lines) lines << l.criterion + QStringLiteral(": ") + l.value;
    if (criteria_.selected && lines.isEmpty()) lines << QStringLiteral("selected");
    lblCriteria_->setText(given(spec_.criteria.label) ? text(spec_.criteria.label)
                                                      : QStringLiteral("Additional criteria - ") + lines.join(QStringLiteral("; ")));
    lblCriteria_->setVisible(criteria_.selected);
}

QString TfrmReportBase::branchCondition(const QString& column, const QString& label) {
    if (sSourceBranch == QLatin1String("*ALL*")) return QString();
    if (!label.isEmpty()) line(label, branch_);
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sg_Quoted(sSourceBranch);
}

QString TfrmReportBase::dateConditions(const QString& fromColumn, const QString& toColumn, const QLineEdit* from,
                                       const QLineEdit* to) {
    QString sql;
    if (const QString f = from->text().trimmed(); !f.isEmpty()) {
        sql += QStringLiteral(" AND ") + fromColumn + QStringLiteral(" >= ") + sg_Quoted(f);
        line(QStringLiteral("From Date"), f);
    }
    if (const QString t = to->text().trimmed(); !t.isEmpty()) {
        sql += QStringLiteral(" AND ") + toColumn + QStringLiteral(" <= ") + sg_Quoted(t);
        line(QStringLiteral("To Date"), t);
    }
    return sql;
}

QString TfrmReportBase::criteriaSQL() {
    if (!criteria_.selected) return QString();
    flow_.Lines(criteria_.lines);
    return criteria_.sql;
}

void TfrmReportBase::line(const QString& label, const BrtComboBox* combo) {
    flow_.Line(label, combo ? combo->currentText() : QString());
}
void TfrmReportBase::line(const QString& label, const QString& value) { flow_.Line(label, value); }

// ---- periods ----

void TfrmReportBase::periodExit(QLineEdit* edit) {
    const int ap = edit->text().trimmed().toInt();
    const PeriodCriterion* period = criterion<PeriodCriterion>(edit);
    if (ap <= 0 || !period) return;
    if (sld_GetAP(ap)) {
        period->dates()->setText(gRetText[3]);
        return;
    }
    period->dates()->clear();
    ShowStatus(QStringLiteral("Error"), period->message());
    edit->setFocus();
}

void TfrmReportBase::periodButton(QLineEdit* edit) {
    const int ap = sld_SelectAP();
    if (ap < 1) return;
    edit->setText(QString::number(ap));
    edit->setFocus();
    // A period picked is a period entered: whatever follows its edit's exit
    // (the dates it shows, a date it sets) follows the pick too.
    Q_EMIT edit->editingFinished();
}

// ---- the print run ----

bool TfrmReportBase::dxPrintClick() {
    if (running_) return false;
    const ReportRunLock lock;
    if (!lock.held()) {
        ShowStatus(QStringLiteral("Warn"), ReportRunLock::busyText());
        return false;
    }
    running_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};

    sSourceBranch = code(branch_);
    sWH = warehouse_ ? code(Combo(QStringLiteral("cmbWH"))) : QString();
    // Dates typed as digits read as the dates they are before anything
    // reads them; what is no date is refused below.
    for (const auto& c : criteriaList_) c->prepare();
    const auto confirmed = [this] {
        return !given(spec_.confirm) ? true
               : given(spec_.askTitle) ? sg_AskYesNo(text(spec_.askTitle), text(spec_.confirm))
                                       : sg_ConfirmPrint(text(spec_.confirm));
    };
    if (spec_.confirmFirst && !confirmed()) return false;
    ReadCriteria();
    if (!validateDeclared() || !Validate()) return false;
    if (!spec_.confirmFirst && !confirmed()) return false;
    flow_.Begin();
    if (given(spec_.templateName)) flow_.Plan().templateName = text(spec_.templateName);
    lastResult_ = ReportResult();
    AddCriteriaLines();
    bool ran = false;
    empty_ = warned_ = false;
    if (Extract()) {
        if (gridOutput_) flow_.Plan().gridOutput = gridOutput_->isChecked();
        ShowWaitMessage();
        if (flow_.Plan().grid) {
            ran = showPlanGrid();
        } else {
            // A failed run with additional criteria names them: they may be what the server refused.
            QString note;
            if (criteria_.selected) {
                QStringList lines;
                for (const auto& l : criteria_.lines) lines << l.criterion + QStringLiteral(" = ") + l.value;
                note = QStringLiteral("Additional criteria in use: ") + lines.join(QStringLiteral(", "));
            }
            lastResult_ = flow_.Print(QStringLiteral("RPT"), note);
            // Empty: every data set the report was fed holds no row.
            bool fed = false, rows = false;
            for (const auto& set : lastResult_.data)
                if (set) {
                    fed = true;
                    rows = rows || set->rowCount() > 0;
                }
            empty_ = lastResult_.ok() && fed && !rows;
            ran = true;
        }
        ClearStatus();
        // A report that had nothing to show says so once the viewer closes,
        // unless the extraction said why itself.
        if (ran && empty_ && !warned_) noData();
    }
    AfterReport();
    return ran;
}

bool TfrmReportBase::noData() {
    ClearStatus();
    ShowStatus(QStringLiteral("Error"), QLatin1String(kNoDataFound));
    return false;
}

bool TfrmReportBase::showPlanGrid() {
    const ReportDataSource& src = flow_.Plan().data[0];
    std::shared_ptr<const brt::db::ResultSet> rows = src.rows;
    if (src.kind != ReportDataSource::Kind::Rows) {
        try {
            rows = std::make_shared<const brt::db::ResultSet>(gData.Brantel.OpenDataSet(src.statement()));
        } catch (const brt::db::DbError& e) {
            // The grid reads the form's work table.
            sg_ShowError(QStringLiteral("999999"),
                         QStringLiteral("SQL Error on Temp Table: #") + ReportCode() + QStringLiteral(" :-\r") + e.message(),
                         ReportCode(), QStringLiteral("BuildGrid"));
            return false;
        }
    }
    ShowGrid(rows ? rows : std::make_shared<const brt::db::ResultSet>());
    empty_ = !rows || rows->rowCount() == 0;
    return true;
}

void TfrmReportBase::AfterReport() { flow_.CleanUp(); }
