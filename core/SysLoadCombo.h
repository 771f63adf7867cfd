#pragma once
// The master-data combo loaders: one SELECT per key, its rows added to a
// drop-down list as "code - description" after the caller's first entry.
//   sld_LoadCombo        company database, code and description
//   sld_LoadSingleCombo  company database, one column per item
//   sld_LoadVATColCombo  company database, the three-column VAT-code list
//   slc_LoadCombo        common control database
// The loaders fill an abstract list so that core stays free of widgets;
// core/ui adapts QComboBox (BrtComboBox).
#include <QString>
#include <QStringList>

// What a loader fills: an item list with a clear operation and a drop-down
// row count.
class ComboSink {
public:
    virtual ~ComboSink() = default;
    virtual void clearItems() = 0;
    virtual void addItem(const QString& text) = 0;
    virtual int itemCount() const = 0;
    virtual void setDropDownCount(int rows) = 0;
    virtual int dropDownCount() const = 0;
};

// A list whose items have several text columns (the VAT-code combo).
class ColumnComboSink {
public:
    virtual ~ColumnComboSink() = default;
    virtual void clearItems() = 0;
    virtual void addRow(const QStringList& columns) = 0;
};

// A plain in-memory list: headless callers and tests.
class ComboItems : public ComboSink, public ColumnComboSink {
public:
    QStringList items;
    QList<QStringList> rows;
    int dropDown = 8;
    void clearItems() override {
        items.clear();
        rows.clear();
    }
    void addItem(const QString& text) override { items << text; }
    int itemCount() const override { return int(items.size()); }
    void setDropDownCount(int n) override { dropDown = n; }
    int dropDownCount() const override { return dropDown; }
    void addRow(const QStringList& columns) override { rows << columns; }
};

// The drop-down never shows more rows than this.
inline constexpr int kComboMaxDropDown = 20;

// Adds the first entry: "N" nothing, "*BLANK*" one blank item, "*NEW*" a
// blank item and "<Add New>", anything else "*ALL* - " + the entry as
// passed. The entry is compared trimmed.
void sld_AddFirstEntry(ComboSink& combo, const QString& firstEntry);

// The SELECT for a key, empty for a key that is not in the table. Filter4
// and Filter5 are accepted and never used. Filter3 of the keys that take an
// ordering from their caller must be a plain ordering of column names (the
// callers pass code constants): anything else throws std::invalid_argument.
QString sld_BuildComboSQL(const QString& key, const QString& filter1 = QString(), const QString& filter2 = QString(),
                          const QString& filter3 = QString(), const QString& filter4 = QString(),
                          const QString& filter5 = QString());

// Fills the combo from the company database. A key not in the table leaves
// the combo exactly as it was. Raises LookupError on an SQL error; the items
// added before it stay.
void sld_LoadCombo(const QString& key, ComboSink& combo, const QString& firstEntry, const QString& filter1 = QString(),
                   const QString& filter2 = QString(), const QString& filter3 = QString());

// The SELECT of a single-column key, empty when the key is not in its table.
QString sld_BuildSingleComboSQL(const QString& key, const QString& filter1);
// Single-column lists; the combo is always cleared and given its first
// entry, the drop-down count is left alone. Raises LookupError, also for a
// key not in its table.
void sld_LoadSingleCombo(const QString& key, ComboSink& combo, const QString& firstEntry,
                         const QString& filter1 = QString(), const QString& filter2 = QString());

// The VAT codes valid today (server date) for a usage ("I", "O", "B", other:
// all), newest first, then always "C", "Custom VAT Rate", "0". FirstEntry
// "Y" adds a row of three blanks first. Raises LookupError.
void sld_LoadVATColCombo(ColumnComboSink& combo, const QString& firstEntry, const QString& usage);

// The SELECT of a common-database key, empty when the key is not in its table.
QString slc_BuildComboSQL(const QString& key, const QString& filter1, const QString& filter2);
// Fills the combo from the common database through cData.vcQuery1. Raises
// nothing: an error shows "SLC-001" and the drop-down count is set from the
// items added so far.
void slc_LoadCombo(const QString& key, ComboSink& combo, const QString& firstEntry, const QString& filter1 = QString(),
                   const QString& filter2 = QString());

// Every key of sld_BuildComboSQL, as spelled in its table.
QStringList sld_ComboKeys();
QStringList slc_ComboKeys();

// A number as the shortest decimal text with "." (15, 14.5).
QString sld_ShortNumber(double value);
