#include "printing/support/SlipFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/RawPrintTarget.h"
#include "printing/support/EscPosDecoder.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <QFile>

namespace slipfixture {

bool openDocument(const QString& txTp, const QString& docNo) {
    const QString key = QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) +
                        QStringLiteral(" AND [TxTp] = ") + sg_Quoted(txTp) + QStringLiteral(" AND [DocNo] = ") + sg_Quoted(docNo);
    gData.vQuery1.Close();
    gData.vQuery1.SetSQL(QStringLiteral("SELECT * FROM DOCHeader WITH (NOLOCK)") + key);
    gData.vQuery1.Open();
    gData.vQuery2.Close();
    gData.vQuery2.SetSQL(QStringLiteral("SELECT * FROM DOCDetails WITH (NOLOCK)") + key + QStringLiteral(" ORDER BY [LineNo]"));
    gData.vQuery2.Open();
    return !gData.vQuery1.Eof();
}

void setParam(const QString& code, int no, const QString& value) {
    for (auto& p : gParameters)
        if (p->ParamCode == code && p->ParamNo == no) {
            p->ParamValue = value;
            return;
        }
    gParameters.push_back(std::make_unique<TParameter>(TParameter{code, no, QString(), value}));
}

void setParams(const std::vector<Param>& params) {
    for (const Param& p : params) setParam(QLatin1String(p.code), p.no, QLatin1String(p.value));
}

QString goldenPath(const QString& name) {
    return QString::fromLocal8Bit(qgetenv("BRT_SOURCE_DIR")) + QStringLiteral("/tests/printing/golden/") + name + QStringLiteral(".txt");
}

QString golden(const QString& name) { return fixture::readFile(goldenPath(name)); }

void expectGolden(const QString& name, const QByteArray& bytes) { expectGoldenText(name, escpos_Decode(bytes)); }

void expectGoldenText(const QString& name, const QString& decoded) {
    if (qgetenv("BRT_UPDATE_GOLDENS") == "1") {
        QFile f(goldenPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << goldenPath(name).toStdString();
        f.write(decoded.toUtf8());
        return;
    }
    const QString expected = golden(name);
    if (decoded == expected) return;
    const QStringList got = decoded.split('\n'), want = expected.split('\n');
    int line = 0;
    while (line < got.size() && line < want.size() && got[line] == want[line]) ++line;
    ADD_FAILURE() << "slip " << name.toStdString() << " differs from its golden at line " << line + 1 << ":\n  expected: "
                  << (line < want.size() ? want[line] : QStringLiteral("<end>")).toStdString()
                  << "\n  printed:  " << (line < got.size() ? got[line] : QStringLiteral("<end>")).toStdString();
}

QStringList jobFilesIn(const QString& dir) {
    const QDir d(dir);
    QStringList out;
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) out << d.filePath(f);
    return out;
}

QByteArray lastJobIn(const QString& dir) {
    const QStringList files = jobFilesIn(dir);
    if (files.isEmpty()) return {};
    QFile f(files.last());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setLetterhead() {
    gCOName = QStringLiteral("Kestrel Hardware & Building Supplies");
    gCORegNo = QStringLiteral("2009/114522/07");
    gCOVatNo = QStringLiteral("4710255312");
    gBRBusAddress1 = QStringLiteral("14 Anvil Street");
    gBRBusAddress2 = QStringLiteral("Foundry Park");
    gBRBusAddress3 = QStringLiteral("Millbrook");
    gBRBusAddress4 = QStringLiteral("7441");
    gBRTel = QStringLiteral("021 555 0150");
    gBREmail = QStringLiteral("millbrook@kestrel.example.com");
}

}  // namespace slipfixture

void SlipFixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    fixture::openDemo(dir_);
    sg_RecordedDialogs().clear();
    sg_RecordedErrors().clear();
    gSuite = QStringLiteral("BRANTEL");
    gModCode = QStringLiteral("REP");
    gStockBranch = QStringLiteral("01");
    gUserCode = QStringLiteral("SUPER1");
    gMacID = QStringLiteral("MILLBROOK-OFFICE");
    gUserAccount = QStringLiteral("CASH01");
    gUserPrinter = QLatin1String(slipfixture::kSlipPrinter);
    gCCYSymbol = QStringLiteral("R");
    slipfixture::setLetterhead();
    useJobFolder();
}

void SlipFixture::useJobFolder() {
    RawPrinterSettings printers;
    printers.setTarget(QLatin1String(slipfixture::kSlipPrinter), QStringLiteral("file:") + jobDir());
    raw_SetPrinterSettings(printers);
}

void SlipFixture::TearDown() {
    raw_SetPrinterSettings(RawPrinterSettings());
    fixture::closeSession();
}

SlipRequest SlipFixture::request(bool reprint) const {
    SlipRequest r;
    r.reprint = reprint;
    r.formCode = QStringLiteral("SLIP1");
    r.printedDate = QStringLiteral("2024/03/15");
    r.printedTime = QStringLiteral("16:30:00");
    return r;
}

QStringList SlipFixture::jobFiles() const { return slipfixture::jobFilesIn(jobDir()); }
QByteArray SlipFixture::lastJob() const { return slipfixture::lastJobIn(jobDir()); }

void SlipFixture::company(const QStringList& statements) {
    for (const QString& s : statements) gData.Brantel.Execute(s);
}
