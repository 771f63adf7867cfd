#pragma once
// Shared set-up of the channel tests: a scratch folder with the run's test
// CA trusted as the site CA, and parameters set straight into the session.
#include "channels/ChannelSettings.h"
#include "core/SysAccess.h"
#include "core/SessionState.h"
#include "support/peers/Peers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace peers {

// Sets one parameter of the session (module code and number).
inline void setParam(const QString& code, int no, const QString& value) {
    for (auto& p : gParameters)
        if (p->ParamNo == no && p->ParamCode == code) {
            p->ParamValue = value;
            return;
        }
    auto p = std::make_unique<TParameter>();
    p->ParamCode = code;
    p->ParamNo = no;
    p->ParamValue = value;
    gParameters.push_back(std::move(p));
}

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sg_ResetSession();
        sg_ChannelSettings() = ChannelSettings{};
        ca_ = std::make_unique<TestCA>(dir_.filePath("ca"), QStringLiteral("Brantel Test CA"), extraIps());
        trustTestCA(*ca_);
        gTempDir = dir_.filePath("Temp") + "/";
    }
    void TearDown() override {
        sg_ChannelSettings() = ChannelSettings{};
        sg_ResetSession();
    }
    virtual QStringList extraIps() const { return {}; }
    // A file of the scratch folder with the given bytes.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(dir_.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

    QTemporaryDir dir_;
    std::unique_ptr<TestCA> ca_;
};

}  // namespace peers
