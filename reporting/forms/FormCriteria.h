#pragma once
// The criteria on a report form's panel, one small class per kind. A form
// keeps them in one list in screen order (TfrmReportBase::addCriterion):
// showing the form sets each to its default, and a run checks each in that
// order, so of two wrong fields the one higher on the screen is named and
// gets the focus. A new kind is a class here (or in a family's helper)
// added through addCriterion; the base's loops do not change.
#include "reporting/forms/ReportFormSpec.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class BrtComboBox;
class QCheckBox;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;

// The code in front of " - " of a combo's current item; none without one.
QString sr_ComboCode(const BrtComboBox* combo);

class FormCriterion {
public:
    FormCriterion(QWidget* field, const QString& caption);
    virtual ~FormCriterion();
    FormCriterion(const FormCriterion&) = delete;
    FormCriterion& operator=(const FormCriterion&) = delete;

    // The control the criterion is read from (a refusal puts the focus on it).
    QWidget* field() const { return field_; }
    // The caption beside it, trimmed.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The control and every control that belongs to it (its button, its
    // companion, the buttons of a radio group).
    virtual bool holds(const QObject* control) const;
    // At show: the criterion's default.
    virtual void show() {}
    // At a run, before the member reads the criteria.
    virtual void prepare() {}
    // At a run, in list order: empty, or the message that refuses the run.
    virtual QString check() { return {}; }

private:
    QWidget* field_;
    QString caption_;
};

// A combo of fixed items, at its starting item on show (none when it has none).
class ComboCriterion : public FormCriterion {
public:
    ComboCriterion(BrtComboBox* combo, const QString& caption, int startIndex);
    void show() override;

private:
    BrtComboBox* combo_;
    int start_;
};

// A combo filled at show by sld_LoadCombo (key, first entry, first filter),
// at its first item.
class LoadedComboCriterion : public FormCriterion {
public:
    LoadedComboCriterion(BrtComboBox* combo, const QString& caption, const QString& key, const QString& firstEntry,
                         const QString& filter1);
    void show() override;

private:
    BrtComboBox* combo_;
    QString key_, firstEntry_, filter1_;
};

// A branch combo, filled and preselected at show by its rule; a run never
// goes ahead for a blank branch (it would print nothing, or every branch's
// rows under a blank heading). The form's source branch takes the focus at
// head office where its rule says so.
class BranchCriterion : public FormCriterion {
public:
    BranchCriterion(QWidget* form, BrtComboBox* combo, const QString& caption, const BranchRule& rule, bool source);
    void show() override;
    QString check() override;
    // The session's branch the rule preselects.
    static QString homeBranch(const BranchRule& rule);

private:
    QWidget* form_;
    BrtComboBox* combo_;
    BranchRule rule_;
    bool source_;
};

// The warehouses of the stock branch at show ("All Warehouses" first); a
// change of branch refills them (TfrmReportBase::cmbBranchChange).
class WarehouseCriterion : public FormCriterion {
public:
    WarehouseCriterion(BrtComboBox* combo, const QString& caption);
    void show() override;
    // The branch's warehouses, the first selected.
    void load(const QString& branch);

private:
    BrtComboBox* combo_;
};

// A tick box, not ticked at show.
class CheckCriterion : public FormCriterion {
public:
    CheckCriterion(QCheckBox* box, const QString& caption);
    void show() override;

private:
    QCheckBox* box_;
};

// Radio buttons of one choice; the one at `checked` is checked at show.
class RadioCriterion : public FormCriterion {
public:
    RadioCriterion(QWidget* row, const QString& caption, std::vector<QRadioButton*> buttons, int checked);
    bool holds(const QObject* control) const override;
    void show() override;

private:
    std::vector<QRadioButton*> buttons_;
    int checked_;
};

// A "yyyy/mm/dd" date edit; empty means no date. Digits read as the date
// they are ("20261205" as 2026/12/05) before anything reads the edit; an
// incomplete or impossible date is refused under the field's caption.
class DateCriterion : public FormCriterion {
public:
    DateCriterion(QLineEdit* edit, const QString& caption);
    void prepare() override;
    QString check() override;
    QLineEdit* edit() const { return edit_; }
    // The edit's text as "yyyy/mm/dd"; false when it holds no whole date
    // (blank is true).
    bool normalise() const;
    QString notADate() const;

private:
    QLineEdit* edit_;
};

// Two dates whose first may not come after the second; checked after the
// later of the two in the list.
class DateRangeCriterion : public FormCriterion {
public:
    DateRangeCriterion(const DateCriterion* from, const DateCriterion* to);
    bool holds(const QObject*) const override { return false; }
    QString check() override;

private:
    const DateCriterion *from_, *to_;
};

// A text edit for a number ("0" to start); a text that is not a number is
// refused naming the field.
class NumberCriterion : public FormCriterion {
public:
    NumberCriterion(QLineEdit* edit, const QString& caption);
    QString check() override;

private:
    QLineEdit* edit_;
};

// A period edit with its pick button and the dates beside it: leaving it
// shows the period's dates or the form's message; a run refuses a period
// that is not on file.
class PeriodCriterion : public FormCriterion {
public:
    PeriodCriterion(QLineEdit* edit, QWidget* row, QLineEdit* dates, const QString& caption, const QString& invalidMessage);
    bool holds(const QObject* control) const override;
    QString check() override;
    QLineEdit* edit() const { return edit_; }
    QLineEdit* dates() const { return dates_; }
    const QString& message() const { return message_; }

private:
    QLineEdit* edit_;
    QWidget* row_;
    QLineEdit* dates_;
    QString message_;
};

// Two periods whose first may not come after the second: a reversed range
// is refused as such instead of finding no data.
class PeriodRangeCriterion : public FormCriterion {
public:
    PeriodRangeCriterion(const PeriodCriterion* from, const PeriodCriterion* to);
    bool holds(const QObject*) const override { return false; }
    QString check() override;

private:
    const PeriodCriterion *from_, *to_;
};

// An upper-case code edit with a pick button and, where it has one, a
// read-only companion for what the code names: the member's button and
// exit handlers.
class LookupCriterion : public FormCriterion {
public:
    LookupCriterion(QLineEdit* edit, QWidget* row, const QString& caption, std::function<void()> onButton,
                    std::function<void()> onExit);
    bool holds(const QObject* control) const override;
    void button() const;
    void exit() const;
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
    QWidget* row_;
    std::function<void()> onButton_, onExit_;
};

// The account criterion of the creditors or the debtors (AccountRule): the
// account edit and its name edit; the rules themselves are the form's
// (reporting/forms/ReportAccountEdit.cpp).
class AccountCriterion : public LookupCriterion {
public:
    AccountCriterion(QLineEdit* edit, QWidget* row, const QString& caption, std::function<void()> onButton,
                     std::function<void()> onExit, const AccountRule& rule);
    QLineEdit* name = nullptr;
    AccountRule rule;
    std::function<void()> ownExit;  // the form's own rule on leaving the edit, when it has one
    bool busy = false;              // a pick list of its exit or button is open
};
