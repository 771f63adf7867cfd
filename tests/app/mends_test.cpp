// What a new user met in the shell and at start-up, each case a situation
// that went wrong before: a refused database switch, the day-end list's
// Exit, toolbar buttons that do nothing, boxes with the wrong picture.
#include "app/support/ShellFixture.h"

#include "app/DayEndForms.h"
#include "app/SwitchForms.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysLoadData.h"
#include "core/ui/MessageStatusBar.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace shelltest;

namespace {

const QStringList kDemo = {"DEMO", "DEMO1", "1"};

std::string lines(const QStringList& l) { return l.join(" / ").toStdString(); }

}  // namespace

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Chooses the database of the switch dialog with this display name.
void chooseDatabase(const QString& name) {
    sg_SetModalRunner([name](QDialog& d) {
        auto& form = dynamic_cast<TfrmCMN994&>(d);
        for (int r = 0; r < form.grdDatabases->rowCount(); ++r)
            if (form.grdDatabases->item(r, 0)->text() == name) {
                form.grdDatabases->selectRow(r);
                form.btnSelectClick();
                return 1;
            }
        return 0;
    });
}

// A demo database that cannot be opened (as a read-only file cannot be for
// a user who may not write it) for the life of the object.
class UnopenableDatabase {
public:
    explicit UnopenableDatabase(QString path) : path_(std::move(path)) {
        QFile::rename(path_, path_ + ".kept");
        QFile junk(path_);
        if (junk.open(QIODevice::WriteOnly)) junk.write(QByteArray(8192, 'x'));
    }
    ~UnopenableDatabase() {
        QFile::remove(path_);
        QFile::rename(path_ + ".kept", path_);
    }

private:
    QString path_;
};

using ShellMends = Shell;

TEST_F(ShellMends, RefusedDatabaseSwitchPutsTheSessionAndConnectionBack) {
    ASSERT_TRUE(startWith(kDemo)) << lines(takeDialogs());
    const QString target = QDir(demoFolder()).filePath("MarlowTrade.db");
    ASSERT_TRUE(QFile::exists(target));
    {
        UnopenableDatabase locked(target);
        chooseDatabase("Marlow Trade Distributors");
        takeDialogs();
        main->btnSwopDatabasesClick();
    }
    const QStringList d = takeDialogs();
    EXPECT_EQ(gDBName, "KestrelHW") << lines(d);
    EXPECT_EQ(gCO, "01");
    EXPECT_EQ(companyRows("SELECT CO FROM SysCompany"), QStringList{"01"}) << "the company connection is not back";
    // A report reads the company database through the shared data sets.
    BrtQuery& cds = gData.cds01;
    cds.SetSQL("SELECT COUNT(*) FROM SysBranch");
    EXPECT_NO_THROW(cds.Open()) << "the report data sets lost their connection";
    EXPECT_EQ(main->CompanyStatusBar->panelText(1), "01");
}

TEST(CompanyConnection, AnOpenThatFailsLeavesNoHalfMadeConnection) {
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    BrtConnection c("Brantel", false);
    brt::db::ConnectParams p;
    p.database = junk.fileName();
    EXPECT_ANY_THROW(c.Open(p));
    EXPECT_FALSE(c.Connected());
    EXPECT_EQ(c.Native(), nullptr) << "a connection that never opened stays behind and says \"not open\" to every query";
}

}  // namespace
