// The fingerprint log-in through the reader simulator on the demo
// databases: a finger is enrolled, matched and logged in as its user;
// unknown fingers, orphaned templates and a failed sensor are refused with
// the forms' own messages; the chooser falls back to the password form.
#include "app/support/ShellFixture.h"

#include "app/FingerprintLogIn.h"
#include "app/SysLogInForms.h"
#include "app/TfrmCMN999.h"
#include "app/TfrmCMN999C.h"
#include "app/TfrmCMN999D.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/FingerHasher.h"
#include "core/FingerprintReader.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysBiometrics.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"
#include "core/ui/MessageStatusBar.h"
#include "support/PlatformFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace shelltest;

namespace {

// Used both to verify the database and to find the entry in the forms' combo, so it has to match
// the demo's company name exactly.
constexpr const char* kKestrel = "Kestrel Hardware & Building Supplies";

// The demo's capture of a finger, as a user would drop it on the reader.
QByteArray demoCapture(const QString& name) {
    // A missing capture file gives an empty array and no failure here; the test then fails at its
    // own checks.
    QFile f(QDir(demoFolder()).filePath("fingerprints/" + name + ".fpt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test a reader folder of its own and makes the forms build a simulator on it in place
// of a real reader. Tests present captures through sim() and read the outcome from the form and
// the session globals.
class Fingerprint : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        CommandLineLogIn none;
        ASSERT_EQ(sg_StartupBeforeLogIn({}, &none), kExitOk);
        ASSERT_TRUE(reader.isValid());
        // The factory keeps a pointer to this fixture and reads readerFolder only when a form asks
        // for a reader. The folder can therefore be set after this call, and a test can change it
        // before it builds its form.
        fixture::editPlatform([this](PlatformServices& p) {
            p.makeFingerprintReader = [this]() -> std::unique_ptr<TFingerprintReader> {
                auto sim = std::make_unique<TFingerprintSimulator>(readerFolder);
                // The simulator shares the program's hasher, so a pass phrase a test sets there
                // also applies to what the reader reads.
                sim->setHasher(&sg_FingerHasher());
                return sim;
            };
        });
        readerFolder = reader.path();
        connectCompany();
    }
    // The company database, to set the tests' templates up (a refused
    // fingerprint log-in leaves it closed, as the log-in found it).
    static void connectCompany() {
        // A failed ASSERT leaves only this function, not the SetUp or test that called it.
        ASSERT_TRUE(VerifyDatabase(kKestrel));
        LogInCompanyRecID = gCompanyRecID;
        ASSERT_TRUE(sli_GetCompanySettings());
    }
    void TearDown() override {
        // The factory holds a pointer to this fixture, so it has to go before the fixture does.
        fixture::editPlatform([](PlatformServices& p) { p.makeFingerprintReader = {}; });
        sg_LogInSettings().defaultPassword.clear();
        Shell::TearDown();
    }
    static TFingerprintSimulator& sim(TfrmFingerprintLogIn& form) {
        // The cast is unchecked: it holds for forms built while the factory from SetUp is
        // installed, as that factory makes nothing but simulators.
        return static_cast<TFingerprintSimulator&>(*form.reader());
    }
    // Owns the folder and deletes it with the fixture. The path in use is kept apart in
    // readerFolder, so that a test can point the reader elsewhere.
    QTemporaryDir reader;
    QString readerFolder;
};

// An enrolled template has to verify against twenty differing captures of its own finger and
// against none of three others. Unreadable bytes and a template without features are refused, not
// treated as a match.
TEST(FingerTemplates, CapturesOfAFingerVerifyAndOthersDoNot) {
    const QByteArray registered = TFingerTemplate::enrolled("retail-DEMO-Right Index").bytes();
    for (int take = 0; take < 20; ++take)
        EXPECT_TRUE(fp_Verify(registered, TFingerTemplate::captured("retail-DEMO-Right Index", take).bytes()))
            << "capture " << take << " of the same finger was refused";
    for (const char* other : {"retail-DEMO-Left Index", "retail-SUPER1-Right Thumb", "nobody"})
        EXPECT_FALSE(fp_Verify(registered, TFingerTemplate::captured(other).bytes())) << other << " verified as DEMO";
    EXPECT_FALSE(fp_Verify(registered, "not a template"));
    EXPECT_FALSE(fp_Verify("BRTFP1;x", TFingerTemplate::captured("x").bytes())) << "an empty template verifies nothing";
}

TEST(FingerHasher, EnciphersWithThePassPhraseOnly) {
    TFingerHasher off;
    EXPECT_TRUE(off.Encrypt("BRTFP1;a;1,2,3").isEmpty()) << "without a pass phrase nothing is enciphered";
    TFingerHasher h("14159265358979323846264338327950");
    // Two cipher texts of one template differ, so stored values cannot be compared as text; they
    // have to be deciphered first.
    const QString a = h.Encrypt("BRTFP1;a;1,2,3"), b = h.Encrypt("BRTFP1;a;1,2,3");
    EXPECT_NE(a, b) << "the same template gave the same cipher text twice";
    EXPECT_FALSE(a.contains("BRTFP1"));
    EXPECT_EQ(h.Decrypt(a), "BRTFP1;a;1,2,3");
    // A wrong pass phrase and malformed text both give an empty result, so callers can test for
    // empty and need not handle garbage.
    EXPECT_EQ(TFingerHasher("another phrase").Decrypt(a), "") << "another pass phrase read the template";
    EXPECT_EQ(h.Decrypt("not base64 at all"), "");
}

// Runs the whole path: three presses enrol a finger, the resulting template is stored under a
// BioID, and a later press of that finger logs its user in.
TEST_F(Fingerprint, EnrolledFingerLogsInAsItsUserOnTheZKTecoReader) {
    TfrmCMN999D form;
    // Answers yes to a password change, so that the test does not depend on the password rules.
    form.forcePasswordChange = [](const QString&) { return true; };
    EXPECT_EQ(form.xReturn, "START");
    EXPECT_TRUE(form.serialText().startsWith("Device Serial No: SIM-")) << form.serialText().toStdString();
    EXPECT_EQ(form.panelMessage(), "Sensor connected");
    form.cmbDatabase->setCurrentIndex(form.cmbDatabase->findText(kKestrel));

    // Enrol SUPER2, who has no finger yet: three presses register one.
    TFingerprintSimulator& reader = sim(form);
    // Here reader is the simulator; the local name hides the fixture's folder of the same name.
    // The spy has to be in place before the presses, as it records only signals sent after it was
    // made.
    QSignalSpy enrolled(&reader, &TFingerprintReader::OnEnroll);
    reader.BeginEnroll();
    const QString finger = "test-SUPER2-Left Thumb";
    reader.Present(TFingerTemplate::captured(finger, 0).bytes());
    // The first of three presses leaves two to go.
    EXPECT_EQ(form.FeatureInfoText(0), "Register status: still press finger 2 times! Fingerprint quality good, quality=0");
    reader.Present(TFingerTemplate::captured(finger, 1).bytes());
    reader.Present(TFingerTemplate::captured(finger, 2).bytes());
    ASSERT_EQ(enrolled.size(), 1);
    // The third press ends the enrolment, so later presses count as log-in attempts again.
    EXPECT_FALSE(reader.IsRegister());
    EXPECT_EQ(form.xReturn, "START") << "an enrolment press logged somebody in";
    const QByteArray registered = enrolled.at(0).at(0).toByteArray();
    // The BioID ties the two tables together: the template row leads to 777, and 777 leads to
    // SUPER2.
    companySQL("UPDATE SysUser SET BioID = 777 WHERE UserCode = 'SUPER2'");
    BrtQuery ins("qryIns", &gData.Brantel);
    ins.SetSQL("INSERT INTO SYSBiometricDetl (BioID, FPMask, FPDescription, FPData) VALUES (777, 1, 'Left Thumb', :fp)");
    // The template is bound as a parameter because it is binary data and cannot be put into the
    // SQL text.
    ins.SetParam("fp", registered);
    ins.ExecSQL();

    // An unknown finger is refused; the enrolled one logs in.
    reader.Present(demoCapture("unknown-finger"));
    EXPECT_EQ(form.xReturn, "START");
    EXPECT_EQ(form.panelMessage(), "No biometric information found on Database");
    // Take 7 was not among the enrolment presses 0 to 2, so the log-in rests on matching and not
    // on equal bytes.
    reader.Present(TFingerTemplate::captured(finger, 7).bytes());
    EXPECT_EQ(form.xReturn, "OK") << form.panelMessage().toStdString() << " / " << takeDialogs().join(" / ").toStdString();
    EXPECT_EQ(gUserCode, "SUPER2");
    EXPECT_EQ(gCO, "01");
    EXPECT_EQ(gUserPassword, "SUP2") << "the session holds the stored password as a password log-in would";
    EXPECT_EQ(form.sBioID, 777);
    // Takes the template and the link out again, so that SUPER2 has no finger, as the test found
    // it.
    companySQL("DELETE FROM SYSBiometricDetl WHERE BioID = 777");
    companySQL("UPDATE SysUser SET BioID = 0 WHERE UserCode = 'SUPER2'");
}

// A template whose BioID belongs to no user ends the search at that row. The test shows it with
// the demo's own orphan, then with one placed before DEMO's row, and last with an empty table.
TEST_F(Fingerprint, AnOrphanedTemplateStopsTheSearchWithItsOwnMessage) {
    TfrmCMN999D form;
    form.cmbDatabase->setCurrentIndex(form.cmbDatabase->findText(kKestrel));
    sim(form).Present(demoCapture("former-employee"));
    EXPECT_EQ(form.xReturn, "START");
    EXPECT_EQ(form.panelMessage(), "User Code NOT FOUND on Database (BioID 199)");
    EXPECT_EQ(form.sReturnMsg, "CANCEL");
    // The orphan comes first and holds DEMO's finger: DEMO is not found
    // even though a later row is his.
    BrtQuery ins("qryIns", &gData.Brantel);
    // The rows are set aside and put back behind the new one, because the search takes the first
    // template that verifies. BioID 198 has no user but holds DEMO's finger, so it is met before
    // DEMO's row.
    companySQL("CREATE TABLE SYSBiometricDetlKeep (BioID int, FPMask int, FPDescription nvarchar(20), FPData varbinary(max))");
    companySQL("INSERT INTO SYSBiometricDetlKeep SELECT BioID, FPMask, FPDescription, FPData FROM SYSBiometricDetl");
    companySQL("DELETE FROM SYSBiometricDetl");
    ins.SetSQL("INSERT INTO SYSBiometricDetl (BioID, FPMask, FPDescription, FPData) VALUES (198, 1, 'x', :fp)");
    ins.SetParam("fp", TFingerTemplate::enrolled("retail-DEMO-Right Index").bytes());
    ins.ExecSQL();
    companySQL("INSERT INTO SYSBiometricDetl (BioID, FPMask, FPDescription, FPData) "
               "SELECT BioID, FPMask, FPDescription, FPData FROM SYSBiometricDetlKeep");
    sim(form).Present(demoCapture("DEMO-right-index"));
    EXPECT_EQ(form.xReturn, "START");
    EXPECT_EQ(form.panelMessage(), "User Code NOT FOUND on Database (BioID 198)");
    // Back to the demo's rows, without the orphan 198, before the next part sets them aside again.
    companySQL("DELETE FROM SYSBiometricDetl");
    companySQL("INSERT INTO SYSBiometricDetl (BioID, FPMask, FPDescription, FPData) "
               "SELECT BioID, FPMask, FPDescription, FPData FROM SYSBiometricDetlKeep");
    companySQL("DROP TABLE SYSBiometricDetlKeep");
    // Without any template a finger simply has no effect.
    companySQL("CREATE TABLE SYSBiometricDetlKeep (BioID int, FPMask int, FPDescription nvarchar(20), FPData varbinary(max))");
    companySQL("INSERT INTO SYSBiometricDetlKeep SELECT BioID, FPMask, FPDescription, FPData FROM SYSBiometricDetl");
    companySQL("DELETE FROM SYSBiometricDetl");
    // The panel still shows the message about BioID 198 and dialogs may be waiting; both are
    // cleared so that the checks below see only the next press.
    sg_ClearStatusPanel(form.StatusBar1, 1);
    takeDialogs();
    sim(form).Present(demoCapture("DEMO-right-index"));
    EXPECT_EQ(form.xReturn, "START");
    EXPECT_EQ(form.panelMessage(), " Fingerprint quality good, quality=0") << "only the reading's quality is shown";
    EXPECT_TRUE(takeDialogs().isEmpty());
    companySQL("INSERT INTO SYSBiometricDetl (BioID, FPMask, FPDescription, FPData) "
               "SELECT BioID, FPMask, FPDescription, FPData FROM SYSBiometricDetlKeep");
    companySQL("DROP TABLE SYSBiometricDetlKeep");
}

// This form searches SYSUserBiometrics, which holds the user code itself, so no BioID has to be
// looked up.
TEST_F(Fingerprint, DigitalPersonaMatchNamesTheFirstUserWhoseTemplateVerifies) {
    TfrmCMN999C form;
    form.cmbDatabase->setCurrentIndex(form.cmbDatabase->findText(kKestrel));
    // No company chosen: refused before any match.
    form.cmbDatabase->setCurrentIndex(-1);
    sim(form).Present(demoCapture("DEMO-right-index"));
    EXPECT_EQ(form.panelMessage(), "Select the Log-In Company");
    form.cmbDatabase->setCurrentIndex(form.cmbDatabase->findText(kKestrel));
    sim(form).Present(demoCapture("unknown-finger"));
    EXPECT_EQ(form.panelMessage(), "No biometric information found on Database");
    // The message is also left in the global sbResult, not just on the panel.
    EXPECT_EQ(sbResult, "No biometric information found on Database");
    // The same finger stored for CASH1 before DEMO's row: CASH1 it is.
    form.forcePasswordChange = [](const QString&) { return true; };
    // As in the orphan test, the rows are kept aside so that CASH1's can be stored first and the
    // others follow it.
    companySQL("CREATE TABLE SYSUserBiometricsKeep (UserCode nvarchar(10), FPDescription nvarchar(20), FPMask int, "
               "FPData varbinary(max))");
    companySQL("INSERT INTO SYSUserBiometricsKeep SELECT UserCode, FPDescription, FPMask, FPData FROM SYSUserBiometrics");
    companySQL("DELETE FROM SYSUserBiometrics");
    BrtQuery ins("qryIns", &gData.Brantel);
    ins.SetSQL("INSERT INTO SYSUserBiometrics (UserCode, FPDescription, FPMask, FPData) VALUES ('CASH1', 'x', 1, :fp)");
    ins.SetParam("fp", TFingerTemplate::enrolled("retail-DEMO-Right Index").bytes());
    ins.ExecSQL();
    companySQL("INSERT INTO SYSUserBiometrics (UserCode, FPDescription, FPMask, FPData) "
               "SELECT UserCode, FPDescription, FPMask, FPData FROM SYSUserBiometricsKeep");
    sim(form).Present(demoCapture("DEMO-right-index"));
    EXPECT_EQ(form.xReturn, "OK") << form.panelMessage().toStdString();
    EXPECT_EQ(gUserCode, "CASH1");
    // Connects afresh, so that the clean-up does not rest on the state the log-in left the
    // connection in.
    connectCompany();
    companySQL("DELETE FROM SYSUserBiometrics");
    companySQL("INSERT INTO SYSUserBiometrics (UserCode, FPDescription, FPMask, FPData) "
               "SELECT UserCode, FPDescription, FPMask, FPData FROM SYSUserBiometricsKeep");
    companySQL("DROP TABLE SYSUserBiometricsKeep");
}

// A finger does not get round the default-password rule: the form stays at START until the
// password change is reported as done.
TEST_F(Fingerprint, DefaultPasswordMustBeChangedBeforeTheFormReturns) {
    sg_LogInSettings().defaultPassword = "SUP1";
    TfrmCMN999C form;
    form.cmbDatabase->setCurrentIndex(form.cmbDatabase->findText(kKestrel));
    int asked = 0;
    bool answer = false;
    // The lambda captures answer by reference, so setting it to true below changes the reply of
    // the second press without a new callback.
    form.forcePasswordChange = [&](const QString& user) {
        ++asked;
        EXPECT_EQ(user, "SUPER1");
        return answer;
    };
    sim(form).Present(demoCapture("SUPER1-right-thumb"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.xReturn, "START") << "the default password let the user in unchanged";
    answer = true;
    sim(form).Present(demoCapture("SUPER1-right-thumb"));
    EXPECT_EQ(form.xReturn, "OK");
}

TEST_F(Fingerprint, ReaderThatCannotStartLeavesOnlyCancel) {
    // Has to come before the form is built, because the form makes its reader then; the panel
    // shows the failure as soon as the form exists.
    readerFolder = reader.filePath("no/such/folder");
    TfrmCMN999D form;
    EXPECT_EQ(form.panelMessage(), kSensorFailed);
    // No serial number is shown for a reader that did not start, and cancelling still ends the
    // form properly.
    EXPECT_TRUE(form.serialText().isEmpty());
    form.btnCancelClick();
    EXPECT_EQ(form.xReturn, "CANCEL");
}

TEST_F(Fingerprint, FilesOnTheReaderAreReadOnceAndMayBeEnciphered) {
    // The phrase is set before the template is enciphered; the simulator deciphers with the same
    // hasher when it reads the file.
    sg_FingerHasher().setPassPhrase("27182818284590452353602874713526");
    TfrmCMN999D form;
    form.cmbDatabase->setCurrentIndex(form.cmbDatabase->findText(kKestrel));
    const QString enciphered =
        kEncipheredTemplatePrefix + sg_FingerHasher().Encrypt(QString::fromUtf8(demoCapture("DEMO-right-index").trimmed()));
    QFile f(QDir(readerFolder).filePath("finger.fpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(enciphered.toUtf8());
    // Closing puts the bytes on disk before Poll looks for them.
    f.close();
    sim(form).Poll();
    // The file has to be gone after one reading, or the next poll would present the same finger
    // again.
    EXPECT_FALSE(QFile::exists(f.fileName())) << "the finger stayed on the reader";
    EXPECT_EQ(form.xReturn, "OK") << form.panelMessage().toStdString();
    EXPECT_EQ(gUserCode, "DEMO");
    // The hasher is shared by the whole program, so the phrase is cleared for the tests that
    // follow.
    sg_FingerHasher().setPassPhrase(QString());
}

TEST_F(Fingerprint, ChooserShowsTheConfiguredReaderFirstAndFallsBackToThePasswordForm) {
    QStringList shown;
    // Stands in for running the dialogs: it notes the class of each form and cancels the
    // fingerprint ones, which makes the chooser go on to the password form. For the password form
    // the cast gives null and only the 0 is returned.
    sg_SetModalRunner([&](QDialog& d) {
        shown << d.metaObject()->className();
        if (auto* fp = dynamic_cast<TfrmFingerprintLogIn*>(&d)) fp->btnCancelClick();
        return 0;
    });
    // Device 02 brings up TfrmCMN999D and 01 TfrmCMN999C, each followed by the password form. An
    // unknown device such as 03, a small y or a blank setting leads straight to the password form.
    const struct {
        const char *active, *device;
        QStringList forms;
    } cases[] = {
        {"Y", "02", {"TfrmCMN999D", "TfrmCMN999"}},
        {"Y", "01", {"TfrmCMN999C", "TfrmCMN999"}},
        {"Y", "03", {"TfrmCMN999"}},
        {"y", "02", {"TfrmCMN999"}},
        {"", "02", {"TfrmCMN999"}},
    };
    for (const auto& c : cases) {
        shown.clear();
        gBDActive = c.active;
        gBDDeviceCode = c.device;
        // Nobody logs in through the runner, so the chooser has to report failure even after
        // showing both forms.
        EXPECT_FALSE(slf_LogIn());
        EXPECT_EQ(shown, c.forms) << "BDActive \"" << c.active << "\", device " << c.device;
    }
    gBDActive = "N";
}

}  // namespace
