#include "reporting/forms/FormCriteria.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/ui/BrtComboBox.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool given(const char* s) { return s && *s; }

QDate dateOf(const QLineEdit* edit) { return QDate::fromString(edit->text().trimmed(), QStringLiteral("yyyy/MM/dd")); }

}  // namespace

QString sr_ComboCode(const BrtComboBox* combo) {
    if (!combo || combo->currentIndex() < 0) return QString();
    return sg_GetCode(combo->currentText());
}

FormCriterion::FormCriterion(QWidget* field, const QString& caption) : field_(field), caption_(caption.trimmed()) {}
FormCriterion::~FormCriterion() = default;

void FormCriterion::setCaption(const QString& caption) { caption_ = caption.trimmed(); }

bool FormCriterion::holds(const QObject* control) const { return control && control == field_; }

// ---- combos ----

ComboCriterion::ComboCriterion(BrtComboBox* combo, const QString& caption, int startIndex)
    : FormCriterion(combo, caption), combo_(combo), start_(startIndex) {}

void ComboCriterion::show() { combo_->setCurrentIndex(combo_->count() == 0 ? -1 : start_); }

LoadedComboCriterion::LoadedComboCriterion(BrtComboBox* combo, const QString& caption, const QString& key,
                                           const QString& firstEntry, const QString& filter1)
    : FormCriterion(combo, caption), combo_(combo), key_(key), firstEntry_(firstEntry), filter1_(filter1) {}

void LoadedComboCriterion::show() {
    sld_LoadCombo(key_, *combo_, firstEntry_, filter1_);
    combo_->setCurrentIndex(combo_->count() > 0 ? 0 : -1);
}

BranchCriterion::BranchCriterion(QWidget* form, BrtComboBox* combo, const QString& caption, const BranchRule& rule, bool source)
    : FormCriterion(combo, caption), form_(form), combo_(combo), rule_(rule), source_(source) {}

QString BranchCriterion::homeBranch(const BranchRule& rule) {
    switch (rule.home) {
        case HomeBranch::Stock: return gStockBranch;
        case HomeBranch::Login: return gBranch;
        case HomeBranch::Creditor: return gCreditorBranch;
        case HomeBranch::Debtor: return gDebtorBranch;
        case HomeBranch::Ledger: return gLedgerBranch;
        case HomeBranch::Purchase: return gPurchaseBranch;
        case HomeBranch::LoginDebtorAtHO: return gBranchCategory == QLatin1String("H") ? gDebtorBranch : gBranch;
    }
    return gBranch;
}

void BranchCriterion::show() {
    const bool headOffice = gBranchCategory == QLatin1String("H");
    const BranchRule& rule = rule_;
    BrtComboBox& combo = *combo_;
    BranchItems items = rule.items;
    if (headOffice && rule.headOfficeItems) items = BranchItems::TradingWithAll;
    switch (items) {
        case BranchItems::TradingWithAll:
            sld_LoadCombo(QStringLiteral("SysBranch"), combo,
                          given(rule.firstEntry) ? QString::fromLatin1(rule.firstEntry) : QStringLiteral("All Branches"), QString(),
                          QStringLiteral("X"));
            break;
        case BranchItems::EveryWithAll:
            sld_LoadCombo(QStringLiteral("SysBranch"), combo, QString::fromLatin1(rule.firstEntry));
            break;
        case BranchItems::NoAll:
            sld_LoadCombo(QStringLiteral("SYSBRANCH"), combo, QStringLiteral("N"));
            break;
        case BranchItems::TradingOnlyWithAll:
            sld_LoadCombo(QStringLiteral("SysBranch"), combo, QStringLiteral("All Branches"), QStringLiteral("Y"), QStringLiteral("X"));
            break;
        case BranchItems::TradingFlagNoAll:
            sld_LoadCombo(QStringLiteral("SysBranch"), combo, QStringLiteral("N"), QStringLiteral("Y"));
            break;
        case BranchItems::TradingOnlyNoAll:
            sld_LoadCombo(QStringLiteral("SysBranch"), combo, QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("X"));
            break;
        case BranchItems::TradingNoAll:
            sld_LoadCombo(QStringLiteral("SysBranch"), combo, QStringLiteral("N"), QString(), QStringLiteral("X"));
            break;
    }
    const bool locked = rule.disabled || (rule.disabledUnlessHO && !headOffice);
    if (rule.alwaysFirst) {
        combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
        combo.setEnabled(!locked);
        return;
    }
    if (!headOffice || rule.alwaysHome) {
        // A home branch missing from the list leaves nothing selected.
        combo.setCurrentIndex(-1);
        combo.selectCode(homeBranch(rule));
        combo.setEnabled(!locked);
        return;
    }
    if (rule.addGSM) combo.addItem(QStringLiteral("*GSM* - Global Stock Master"));
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
    combo.setEnabled(!rule.disabled);
    if (rule.focusForHO && source_ && form_->isVisible()) combo.setFocus();
}

QString BranchCriterion::check() {
    return sr_ComboCode(combo_).trimmed().isEmpty() ? QStringLiteral("Select the ") + caption() : QString();
}

WarehouseCriterion::WarehouseCriterion(BrtComboBox* combo, const QString& caption) : FormCriterion(combo, caption), combo_(combo) {}

void WarehouseCriterion::show() { load(gStockBranch); }

void WarehouseCriterion::load(const QString& branch) {
    sld_LoadCombo(QStringLiteral("SysWH"), *combo_, QStringLiteral("All Warehouses"), QString(), branch);
    combo_->setCurrentIndex(combo_->count() > 0 ? 0 : -1);
}

// ---- ticks and choices ----

CheckCriterion::CheckCriterion(QCheckBox* box, const QString& caption) : FormCriterion(box, caption), box_(box) {}

void CheckCriterion::show() { box_->setChecked(false); }

RadioCriterion::RadioCriterion(QWidget* row, const QString& caption, std::vector<QRadioButton*> buttons, int checked)
    : FormCriterion(row, caption), buttons_(std::move(buttons)), checked_(checked) {}

bool RadioCriterion::holds(const QObject* control) const {
    return FormCriterion::holds(control) || std::find(buttons_.begin(), buttons_.end(), control) != buttons_.end();
}

void RadioCriterion::show() {
    if (checked_ >= 0 && checked_ < int(buttons_.size())) buttons_[size_t(checked_)]->setChecked(true);
}

// ---- dates, numbers, periods ----

DateCriterion::DateCriterion(QLineEdit* edit, const QString& caption) : FormCriterion(edit, caption), edit_(edit) {}

bool DateCriterion::normalise() const {
    const QString text = edit_->text().trimmed();
    if (text.isEmpty()) return true;
    static const QRegularExpression digits(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression slashed(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    QRegularExpressionMatch m = digits.match(text);
    if (!m.hasMatch()) m = slashed.match(text);
    const QDate d = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    if (!d.isValid()) return false;
    const QString shown = d.toString(QStringLiteral("yyyy/MM/dd"));
    if (edit_->text() != shown) edit_->setText(shown);
    return true;
}

QString DateCriterion::notADate() const { return caption() + QStringLiteral(" is not a date (yyyy/mm/dd)"); }

void DateCriterion::prepare() { normalise(); }

QString DateCriterion::check() { return normalise() ? QString() : notADate(); }

DateRangeCriterion::DateRangeCriterion(const DateCriterion* from, const DateCriterion* to)
    : FormCriterion(from->field(), from->caption()), from_(from), to_(to) {}

QString DateRangeCriterion::check() {
    const QDate from = dateOf(from_->edit()), to = dateOf(to_->edit());
    return from.isValid() && to.isValid() && from > to ? from_->caption() + QStringLiteral(" is after ") + to_->caption()
                                                       : QString();
}

NumberCriterion::NumberCriterion(QLineEdit* edit, const QString& caption) : FormCriterion(edit, caption), edit_(edit) {}

QString NumberCriterion::check() {
    bool ok = true;
    if (const QString t = edit_->text().trimmed(); !t.isEmpty()) t.toDouble(&ok);
    return ok ? QString() : caption() + QStringLiteral(" is not a number");
}

PeriodCriterion::PeriodCriterion(QLineEdit* edit, QWidget* row, QLineEdit* dates, const QString& caption,
                                 const QString& invalidMessage)
    : FormCriterion(edit, caption), edit_(edit), row_(row), dates_(dates), message_(invalidMessage) {}

bool PeriodCriterion::holds(const QObject* control) const {
    return FormCriterion::holds(control) || control == row_ || (row_ && control && row_->isAncestorOf(qobject_cast<const QWidget*>(control)));
}

QString PeriodCriterion::check() {
    const int ap = edit_->text().trimmed().toInt();
    return ap > 0 && !sld_GetAP(ap) ? message_ : QString();
}

PeriodRangeCriterion::PeriodRangeCriterion(const PeriodCriterion* from, const PeriodCriterion* to)
    : FormCriterion(to->field(), to->caption()), from_(from), to_(to) {}

QString PeriodRangeCriterion::check() {
    return to_->edit()->text().trimmed().toInt() < from_->edit()->text().trimmed().toInt()
               ? QStringLiteral("To Period Cannot be Before From Period")
               : QString();
}

// ---- look-ups ----

LookupCriterion::LookupCriterion(QLineEdit* edit, QWidget* row, const QString& caption, std::function<void()> onButton,
                                 std::function<void()> onExit)
    : FormCriterion(edit, caption), edit_(edit), row_(row), onButton_(std::move(onButton)), onExit_(std::move(onExit)) {}

bool LookupCriterion::holds(const QObject* control) const {
    return FormCriterion::holds(control) || control == row_ || (row_ && control && row_->isAncestorOf(qobject_cast<const QWidget*>(control)));
}

void LookupCriterion::button() const {
    if (onButton_) onButton_();
}

void LookupCriterion::exit() const {
    if (onExit_) onExit_();
}

AccountCriterion::AccountCriterion(QLineEdit* edit, QWidget* row, const QString& caption, std::function<void()> onButton,
                                   std::function<void()> onExit, const AccountRule& accountRule)
    : LookupCriterion(edit, row, caption, std::move(onButton), std::move(onExit)), rule(accountRule) {}
