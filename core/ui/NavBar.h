#pragma once
// The navigation bar of the suite's windows: named groups of items, each
// item a button that runs its action. A window shows and hides items and
// groups as its pages change.
#include <QStringList>
#include <QWidget>
#include <functional>

class QGroupBox;
class QToolButton;
class QVBoxLayout;

class NavBar : public QWidget {
public:
    explicit NavBar(QWidget* parent, const QString& name = QStringLiteral("dxNavBar1"));
    // A group under its caption, after the groups already there.
    QGroupBox* addGroup(const QString& name, const QString& caption);
    QToolButton* addItem(QGroupBox* group, const QString& name, const QString& caption, std::function<void()> run);
    // The item of that caption; nullptr when there is none.
    QToolButton* item(const QString& caption) const;
    // What the bar shows, a line per shown group: "Options: Save, Exit".
    QStringList shownItems() const;

private:
    QVBoxLayout* layout_;
};
