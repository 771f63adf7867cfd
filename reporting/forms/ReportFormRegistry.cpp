#include "reporting/forms/ReportFormRegistry.h"

#include "core/Dialogs.h"
#include "core/PlatformServices.h"
#include "core/SessionState.h"

#include <QHash>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace {

QHash<QString, ReportFormEntry>& registry() {
    static QHash<QString, ReportFormEntry> r;
    return r;
}

constexpr const char* kHintProperty = "Hint";

}  // namespace

void sg_RegisterReportForm(const QString& reportCode, ReportFormFactory factory, bool mdiChild) {
    registry().insert(reportCode.trimmed().toUpper(), ReportFormEntry{std::move(factory), mdiChild});
}

void sg_UnregisterReportForm(const QString& reportCode) { registry().remove(reportCode.trimmed().toUpper()); }

const ReportFormEntry* sg_FindReportForm(const QString& reportCode) {
    const auto it = registry().constFind(reportCode.trimmed().toUpper());
    return it == registry().constEnd() || !it->create ? nullptr : &*it;
}

QStringList sg_RegisteredReportForms() {
    QStringList codes = registry().keys();
    codes.sort();
    return codes;
}

namespace {

QHash<QString, ReportFormFactory>& tools() {
    static QHash<QString, ReportFormFactory> t;
    return t;
}

MdiOpener& mdiOpener() {
    static MdiOpener o;
    return o;
}

}  // namespace

void sg_RegisterToolForm(const QString& formClass, ReportFormFactory factory) {
    tools().insert(formClass.trimmed(), std::move(factory));
}

void sg_UnregisterToolForm(const QString& formClass) { tools().remove(formClass.trimmed()); }

bool sg_HasToolForm(const QString& formClass) {
    const auto it = tools().constFind(formClass.trimmed());
    return it != tools().constEnd() && *it;
}

QStringList sg_RegisteredToolForms() {
    QStringList classes = tools().keys();
    classes.sort();
    return classes;
}

void sg_SetMdiOpener(MdiOpener opener) { mdiOpener() = std::move(opener); }

bool OpenMDIChild(const QString& formClass, bool alwaysNew, const QString& placement) {
    const QString cls = formClass.trimmed();
    if (!sg_HasToolForm(cls)) {
        sg_ShowMessage(QStringLiteral("\"%1\" is not available in this version of the program yet.").arg(cls));
        return false;
    }
    const ReportFormFactory create = tools().value(cls);
    if (mdiOpener()) return mdiOpener()(cls, create, alwaysNew, placement);
    if (QWidget* w = create()) {
        w->setProperty("FormClass", cls);
        w->show();
    }
    return false;
}

void sg_OpenMdiWindow(QWidget* form) {
    if (!form) return;
    if (mdiOpener())
        mdiOpener()(form->objectName(), [form] { return form; }, true, QString());
    else
        form->show();
}

void SetMainToolbarButtons(const QString& flags) {
    if (const auto set = sg_Platform().setMainToolbarButtons) set(flags);
}

void AddOpenForm(const QString& formName) {
    auto f = std::make_unique<TOpenForm>();
    f->FormTitle = gNewFormTitle;
    f->FormName = formName;
    f->FormNumber = gFormCounter;
    gOpenForms.push_back(std::move(f));
    gNewFormTitle.clear();
}

void RemoveOpenForm(const QString& formNumberText) {
    if (formNumberText.trimmed().isEmpty()) return;
    bool ok = false;
    const int number = formNumberText.trimmed().toInt(&ok);
    if (!ok) return;
    for (auto it = gOpenForms.end(); it != gOpenForms.begin();) {
        --it;
        if (*it && (*it)->FormNumber == number) {
            gOpenForms.erase(it);
            return;
        }
    }
}

QString sg_FormHint(const QWidget* form) {
    if (!form) return {};
    const QVariant v = form->property(kHintProperty);
    return v.isValid() ? v.toString() : QString();
}

void sg_SetFormHint(QWidget* form, int number) {
    if (form) form->setProperty(kHintProperty, QString::number(number));
}
