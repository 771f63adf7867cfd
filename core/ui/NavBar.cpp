#include "core/ui/NavBar.h"

#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

NavBar::NavBar(QWidget* parent, const QString& name) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    setObjectName(name);
    layout_->addStretch(1);
}

QGroupBox* NavBar::addGroup(const QString& name, const QString& caption) {
    auto* g = new QGroupBox(caption, this);
    g->setObjectName(name);
    g->setLayout(new QVBoxLayout);
    // Groups stack above the stretch that keeps them at the top.
    layout_->insertWidget(layout_->count() - 1, g);
    return g;
}

QToolButton* NavBar::addItem(QGroupBox* group, const QString& name, const QString& caption, std::function<void()> run) {
    auto* b = new QToolButton(group);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->layout()->addWidget(b);
    if (run) connect(b, &QToolButton::clicked, this, [run = std::move(run)] { run(); });
    return b;
}

QToolButton* NavBar::item(const QString& caption) const {
    for (QToolButton* b : findChildren<QToolButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

QStringList NavBar::shownItems() const {
    QStringList out;
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(this)) continue;
        QStringList items;
        for (QToolButton* b : g->findChildren<QToolButton*>())
            if (b->isVisibleTo(this)) items << b->text();
        out << g->title() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    return out;
}
