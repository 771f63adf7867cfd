// Every template of the program prints every text whole: laid out over the
// demo's own widest values and over a data set of the test's own with the
// widest values its columns allow (amounts to 999 999 999.99, percentages to
// 9 999.99, names and descriptions as long as their columns are declared,
// negatives), the engine's fit check finds no text cut by its cell, its band
// or the paper, broken over lines, or running into another.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/db/Connection.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportExpression.h"
#include "reporting/engine/ReportFonts.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <map>

using namespace brt::report;

namespace {

// The program's templates: every reports/<family>/<code>.json.
QStringList templateFiles() {
    QStringList out;
    QDirIterator it(qEnvironmentVariable("BRT_SOURCE_DIR") + QStringLiteral("/reports"), {QStringLiteral("*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    out.sort();
    return out;
}

// The fields a template reads, per pipeline, found by binding its
// expressions to a resolver that takes every name.
class FieldRecorder : public FieldResolver {
public:
    FieldRecorder(int own, std::map<int, QStringList>& fields) : own_(own), fields_(fields) {}
    bool resolve(const QString& qualifier, const QString& name, int* pipeline, int* column) const override {
        int p = own_;
        if (!qualifier.isEmpty()) {
            p = pipelineIndex(qualifier);
            if (p < 0) return false;
        } else if (const ScriptFunction* f = ScriptFunctionRegistry::standard().find(name); f && f->params.empty()) {
            return false;  // a script function without brackets
        }
        QStringList& names = fields_[p];
        int c = -1;
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) c = i;
        if (c < 0) {
            names << name;
            c = int(names.size() - 1);
        }
        *pipeline = p;
        *column = c;
        return true;
    }

private:
    int own_;
    std::map<int, QStringList>& fields_;
};

void record(const Expression& e, const FieldRecorder& r) {
    if (e.empty()) return;
    Expression copy = e;
    copy.bind(r);
}

struct TemplateFields {
    std::map<int, QStringList> fields;  // pipeline -> field names
    QStringList keyFields;              // master and detail keys: one value in every row
    QSet<QString> literals;             // texts the expressions compare with
    QSet<QString> compared;             // fields compared with a text, upper case
};

TemplateFields fieldsOf(const Template& t) {
    TemplateFields out;
    static const QRegularExpression compared(QStringLiteral("(?:=|<>|<|>)\\s*'([^']*)'|'([^']*)'\\s*(?:=|<>|<|>)"));
    static const QRegularExpression field(QStringLiteral("(\\w+)\\]?\\)?\\s*(?:=|<>)\\s*'"));
    auto walk = [&](const Section& s) {
        const FieldRecorder r(s.pipelineIndex, out.fields);
        auto note = [&](const Expression& e) {
            record(e, r);
            for (auto i = compared.globalMatch(e.source()); i.hasNext();) {
                const QRegularExpressionMatch m = i.next();
                out.literals.insert(m.captured(1).isNull() ? m.captured(2) : m.captured(1));
            }
            for (auto i = field.globalMatch(e.source()); i.hasNext();) out.compared.insert(i.next().captured(1).toUpper());
        };
        for (const auto& k : s.sort) note(k.expr);
        for (const auto& g : s.groups) note(g.byExpr);
        for (const auto& b : s.bands) {
            note(b.when);
            for (const auto& e : b.elements) {
                note(e.expr);
                note(e.when);
            }
        }
        for (const QString& k : s.masterKeys) {
            out.fields[0] << k;
            out.keyFields << k;
        }
        for (const QString& k : s.detailKeys) {
            out.fields[s.pipelineIndex] << k;
            out.keyFields << k;
        }
    };
    walk(t.main);
    for (const auto& s : t.subreports) walk(s);
    return out;
}

// What the demo's tables declare for a column name: the widest declaration.
struct Declared {
    QString type;
    int width = 0;
};

enum class Kind { Text, Date, Time, Integer, Amount };

bool isNumericType(const QString& t) {
    static const QSet<QString> kinds{QStringLiteral("int"),     QStringLiteral("bigint"),   QStringLiteral("smallint"),
                                     QStringLiteral("tinyint"), QStringLiteral("decimal"),  QStringLiteral("numeric"),
                                     QStringLiteral("float"),   QStringLiteral("real"),     QStringLiteral("money"),
                                     QStringLiteral("smallmoney")};
    return kinds.contains(t);
}

Kind kindOf(const QString& field, const Declared* d, bool shownAsNumber) {
    const QString u = field.toUpper();
    if (u.endsWith(QLatin1String("DATE")) || u == QLatin1String("DATE")) return Kind::Date;
    if (u.endsWith(QLatin1String("TIME"))) return Kind::Time;
    if (d && isNumericType(d->type))
        return d->type.contains(QLatin1String("int")) ? Kind::Integer : Kind::Amount;
    if (!d && shownAsNumber) return Kind::Amount;
    return Kind::Text;
}

// Upper-case words (the widest common letters) to the given length; a short
// width is one word, as a code is, and so is a code of any width.
QString longText(int width, bool words = true) {
    static const QString letters = QStringLiteral("MWQBDKHNOPRSUGA");
    QString s;
    int word = 0;
    for (int i = 0; i < width; ++i) {
        if (words && width > 12 && word == 8 && i + 1 < width) {
            s += QLatin1Char(' ');
            word = 0;
            continue;
        }
        s += letters[i % letters.size()];
        ++word;
    }
    return s;
}

bool isDatePicture(const QString& f) {
    for (QChar c : f)
        if (QStringLiteral("ymdhns").contains(c.toLower())) return true;
    return false;
}

// The decimals a number picture shows at most.
int pictureDecimals(const QString& picture) {
    const QString first = picture.section(QLatin1Char(';'), 0, 0);
    const int dot = int(first.indexOf(QLatin1Char('.')));
    if (dot < 0) return 0;
    int n = 0;
    for (int i = dot + 1; i < first.size() && (first[i] == QLatin1Char('0') || first[i] == QLatin1Char('#')); ++i) ++n;
    return n;
}

// The widest value a number picture must hold: an amount to 999 999 999.99,
// a percentage to 9 999.99, negative.
double widestNumber(const QString& picture, bool percent) {
    const int d = pictureDecimals(picture);
    return -((percent ? 9999.0 : 999999999.0) + (d ? 1.0 - std::pow(10.0, -d) : 0.0));
}

// Columns whose heading says they are percentages, by their expressions.
QSet<QString> percentExpressions(const QByteArray& text) {
    QSet<QString> out;
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    for (const auto& v : root.value(QLatin1String("table")).toObject().value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        const QString title = c.value(QLatin1String("title")).toString();
        if (!title.contains(QLatin1Char('%'))) continue;
        const QString field = c.value(QLatin1String("field")).toString();
        out << (field.isEmpty() ? c.value(QLatin1String("expr")).toString() : field);
    }
    return out;
}

bool isPercent(const Element& e, const QSet<QString>& percent) {
    const QString src = e.expr.source();
    for (const QString& p : percent)
        if (src.contains(p, Qt::CaseInsensitive)) return true;
    static const QRegularExpression named(QStringLiteral("GP|Perc|Markup|MUP|Rate\\b|OverUnder"),
                                          QRegularExpression::CaseInsensitiveOption);
    return percent.isEmpty() && named.match(src).hasMatch();
}

// A column of the suite's tables that holds a code (a stock code, an
// account, a document number, a barcode): a text of at most 25 characters
// that is not a name, a description, an address or a note. A code prints as
// one word, as wide as its column allows.
bool isCodeColumn(const QString& field, const Declared* d) {
    if (!d || d->width <= 0 || d->width > 25 || isNumericType(d->type)) return false;
    static const QRegularExpression words(QStringLiteral("NAME|DESC|ADDR|CONTACT|NOTE|DETAIL|MESSAGE|TERMS|REMARK|COMMENT"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !words.match(field).hasMatch();
}

// The columns of the forms' own work tables, as they declare them
// ({"StockCode", "C", 25}): a type code and a width each.
std::vector<std::pair<QString, Declared>> workTableColumns() {
    std::vector<std::pair<QString, Declared>> out;
    static const QRegularExpression column(QStringLiteral("\\{\"(\\w+)\",\\s*\"([CFMIX])\",\\s*(\\d+)\\}"));
    static const QHash<QString, QString> types{{QStringLiteral("C"), QStringLiteral("nvarchar")}, {QStringLiteral("X"), QStringLiteral("nvarchar")},
                                               {QStringLiteral("F"), QStringLiteral("float")},    {QStringLiteral("M"), QStringLiteral("money")},
                                               {QStringLiteral("I"), QStringLiteral("int")}};
    for (const char* folder : {"/reports", "/reporting", "/printing"}) {
        QDirIterator it(qEnvironmentVariable("BRT_SOURCE_DIR") + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (auto m = column.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
                const QRegularExpressionMatch c = m.next();
                const QString type = types.value(c.captured(2));
                const int width = c.captured(2) == QLatin1String("X") ? 250 : c.captured(3).toInt();
                out.push_back({c.captured(1), {type, type == QLatin1String("nvarchar") ? width : 0}});
            }
        }
    }
    return out;
}

// The company tables of the demo, as its scripts create them.
QStringList demoTables() {
    QStringList out;
    static const QRegularExpression create(QStringLiteral("CREATE TABLE \\[?(\\w+)\\]?"), QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(qEnvironmentVariable("BRT_SOURCE_DIR") + QStringLiteral("/demo/sql/company"), {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (auto m = create.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) out << m.next().captured(1);
    }
    out.removeDuplicates();
    return out;
}

class TemplateFit : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // A name's declaration: the one most of the demo's tables give it
        // (an account is ten characters though one table keeps fifty).
        brt::db::Catalogue& cat = gData.Brantel.Native()->catalogue();
        std::map<QString, std::map<std::pair<QString, int>, int>> seen;
        for (const QString& table : demoTables())
            for (const auto& c : cat.columns(table)) {
                ++seen[c.name.toUpper()][{c.type, c.width < 0 ? 250 : c.width}];
                tablesOf_[c.name.toUpper()] << table;
            }
        for (const auto& [name, decl] : workTableColumns()) ++seen[name.toUpper()][{decl.type, decl.width}];
        for (const auto& [name, decls] : seen) {
            int best = 0;
            for (const auto& [decl, n] : decls)
                if (n > best || (n == best && decl.second > declared_[name].width)) {
                    best = n;
                    declared_[name] = {decl.first, decl.second};
                }
        }
        // The letterhead as long as its columns are declared.
        auto width = [&](const char* column) {
            const Declared* d = declaredOf(QLatin1String(column));
            return longText(d ? d->width : 40);
        };
        ReportCompany& co = script_.co;
        co.code = QStringLiteral("01");
        co.name = width("COName");
        for (int i = 0; i < 4; ++i) co.address[i] = width("COBusAddress1");
        co.phone = width("COPhone");
        co.fax = width("COFax");
        co.email = width("COEmail");
        co.webSite = width("COWebSite");
        co.vatNo = width("COVATNo");
        co.regNo = width("CORegNo");
        co.bankName = width("COBankName");
        co.bankBranchName = width("COBranchName");
        co.bankBranchCode = width("COBranchCode");
        co.accNo = width("COAccNo");
        co.accName = width("COAccName");
        ReportBranch& br = script_.branch;
        br.code = QStringLiteral("01");
        br.name = width("BRName");
        br.shortName = width("ShortName");
        for (int i = 0; i < 4; ++i) br.address[i] = width("BRBusAddress1");
        br.tel = width("BRTel");
        br.fax = width("BRFax");
        br.email = width("BREmail");
        br.webSite = width("BRWebSite");
        br.vatNo = width("BRVATNo");
        br.regNo = width("BRRegNo");
        br.bankName = width("BRBankName");
        br.bankBranchName = width("BRBranchName");
        br.bankBranchCode = width("BRBranchCode");
        br.accNo = width("BRAccNo");
        br.accName = width("BRAccName");
        script_.user = {QStringLiteral("SUPERVISOR"), longText(40), QStringLiteral("CASH01")};
        script_.programVersion = QStringLiteral("14.50.41");
        script_.criteria = {{QStringLiteral("Branch"), QStringLiteral("01 - ") + longText(40)},
                            {QStringLiteral("From Date"), QStringLiteral("2024/03/01")},
                            {QStringLiteral("Stock Code"), longText(25)}};
    }

    const Declared* declaredOf(const QString& field) const {
        auto it = declared_.find(field.toUpper());
        return it == declared_.end() ? nullptr : &it->second;
    }

    // The widest value of a field of the given kind.
    QVariant widest(const QString& field, Kind kind, bool negative) const {
        switch (kind) {
        case Kind::Date: return QStringLiteral("2024/12/31");
        case Kind::Time: return QStringLiteral("23:59:59");
        case Kind::Integer: return negative ? -99999 : 999999;
        case Kind::Amount: return negative ? -999999999.99 : 999999999.99;
        case Kind::Text: break;
        }
        const Declared* d = declaredOf(field);
        return longText(d && d->width > 0 ? qMin(d->width, 120) : 50, !isCodeColumn(field, d));
    }

    // The demo's widest values of a field: the longest text, or the largest
    // and the most negative number, found in the demo's tables.
    std::vector<QVariant> demoValues(const QString& field) {
        const QString key = field.toUpper();
        if (auto it = demo_.find(key); it != demo_.end()) return it->second;
        const Declared* d = declaredOf(field);
        const bool numeric = d && isNumericType(d->type);
        QVariant longest, largest, lowest;
        // Work tables print a stock item by the code it is known by.
        static const QHash<QString, QStringList> standsFor{{QStringLiteral("PRINTCODE"), {QStringLiteral("LinkCode"), QStringLiteral("StockCode")}}};
        std::vector<std::pair<QString, QString>> sources;  // table, column
        for (const QString& table : tablesOf_.value(key)) sources.emplace_back(table, field);
        for (const QString& other : standsFor.value(key))
            for (const QString& table : tablesOf_.value(other.toUpper())) sources.emplace_back(table, other);
        for (const auto& [table, column] : sources) {
            const QString col = QLatin1Char('[') + column + QLatin1Char(']');
            const QString sql = numeric ? QStringLiteral("SELECT MAX(%1), MIN(%1) FROM %2").arg(col, table)
                                        : QStringLiteral("SELECT DISTINCT TOP 40 %1, LEN(%1) FROM %2 ORDER BY LEN(%1) DESC").arg(col, table);
            try {
                const brt::db::ResultSet rs = company(sql);
                if (rs.rowCount() == 0) continue;
                if (numeric) {
                    if (!rs.isNull(0, 0) && (!largest.isValid() || rs.value(0, 0).toDouble() > largest.toDouble())) largest = rs.value(0, 0);
                    if (!rs.isNull(0, 1) && (!lowest.isValid() || rs.value(0, 1).toDouble() < lowest.toDouble())) lowest = rs.value(0, 1);
                } else {
                    // The widest as printed among the longest.
                    for (int r = 0; r < rs.rowCount(); ++r)
                        if (!rs.isNull(r, 0) && (!longest.isValid() || inkOf(rs.value(r, 0).toString()) > inkOf(longest.toString())))
                            longest = rs.value(r, 0);
                }
            } catch (...) {
                // A column the demo holds in a form the query cannot read adds nothing.
            }
        }
        std::vector<QVariant> values;
        for (const QVariant& v : {longest, largest, lowest})
            if (v.isValid()) values.push_back(v);
        demo_[key] = values;
        return values;
    }

    // The values of text fields row by row: two rows of the widest, then
    // "Y", "N", an empty one and each text the template compares with.
    static QStringList variantsOf(const TemplateFields& tf) {
        QStringList variants{QString(), QString(), QStringLiteral("Y"), QStringLiteral("N"), QString()};
        for (const QString& l : tf.literals) variants << l;
        return variants;
    }

    // Rows of a pipeline: the widest values, the same negative, then one row
    // per text the template compares with (so each branch of an if prints)
    // where the column can hold it: once in every text, and twice (positive
    // and negative) in the fields compared only, the others at their widest,
    // so that what a flag shows ("Details = 'Y'") prints at its widest too.
    brt::db::ResultSet widestRows(const QStringList& names, const TemplateFields& tf, const QSet<QString>& numberFields) const {
        std::vector<brt::db::ColumnDef> cols;
        for (const QString& n : names) cols.push_back({n});
        brt::db::ResultSet rs(cols);
        const QStringList variants = variantsOf(tf);
        enum class Rows { EveryText, ComparedPositive, ComparedNegative };
        for (int v = 0; v < variants.size(); ++v)
            for (Rows r : {Rows::EveryText, Rows::ComparedPositive, Rows::ComparedNegative}) {
                if (v < 2 && r != Rows::EveryText) continue;
                std::vector<QVariant> row;
                for (const QString& n : names) {
                    const Kind k = kindOf(n, declaredOf(n), numberFields.contains(n.toUpper()));
                    const bool key = tf.keyFields.contains(n, Qt::CaseInsensitive);
                    const Declared* d = declaredOf(n);
                    const bool holds = !d || d->width <= 0 || variants[v].size() <= d->width;  // a text the column can hold
                    const bool takes = r == Rows::EveryText || tf.compared.contains(n.toUpper());
                    const bool negative = (v == 1 || r == Rows::ComparedNegative) && !key;
                    if (v < 2 || key || k != Kind::Text || !holds || !takes) row.push_back(widest(n, k, negative));
                    else row.push_back(variants[v]);
                }
                rs.addRow(std::move(row));
            }
        return rs;
    }

    // The demo's widest values, one row each (a row of the largest, one of
    // the most negative); fields the demo's tables lack (flags a statement
    // makes) take "Y", "N" and the texts the template compares with, a row
    // each, so that every band a condition shows prints.
    brt::db::ResultSet demoRows(const QStringList& names, const TemplateFields& tf) {
        std::vector<brt::db::ColumnDef> cols;
        for (const QString& n : names) cols.push_back({n});
        brt::db::ResultSet rs(cols);
        const QStringList variants = variantsOf(tf);
        for (int v = 0; v < variants.size(); ++v) {
            std::vector<QVariant> row;
            for (const QString& n : names) {
                const auto values = demoValues(n);
                if (v >= 2 && tf.compared.contains(n.toUpper())) row.push_back(variants[v].isEmpty() ? QVariant() : QVariant(variants[v]));
                else if (!values.empty()) row.push_back(values[size_t(qMin(v, int(values.size()) - 1))]);
                else if (tf.keyFields.contains(n, Qt::CaseInsensitive) || variants[v].isEmpty()) row.push_back(QVariant());
                else row.push_back(variants[v]);
            }
            rs.addRow(std::move(row));
        }
        return rs;
    }

    // The issues of one run of a template over the given pipelines.
    QStringList issuesOf(const QByteArray& text, const QString& name, const std::map<int, brt::db::ResultSet>& sets, bool probe) {
        Template t = loadTemplate(text, name);
        ReportEngine engine(std::move(t));
        for (const auto& [p, rs] : sets) engine.setPipeline(p, &rs);
        ReportScriptContext script = script_;
        script.reportName = name;
        script.reportDesc = engine.reportTemplate().title;
        engine.setScriptContext(&script);
        engine.setNow(QDateTime(QDate(2024, 9, 30), QTime(23, 59, 59)));
        engine.setFitCheck(FitCheck::Collect);
        const QSet<QString> percent = percentExpressions(text);
        if (probe)
            engine.setTextProbe([percent](const Element& e, const QString&) -> std::optional<QString> {
                if (e.format.isEmpty() || e.type == ElementType::Label) return std::nullopt;
                if (isDatePicture(e.format)) return formatDate(double(QDate(2024, 9, 30).toJulianDay()), e.format);
                return formatNumber(widestNumber(e.format, isPercent(e, percent)), e.format);
            });
        QStringList out;
        try {
            const ReportDocument doc = engine.run();
            if (doc.pageCount() == 0) out << name + QStringLiteral(": no pages");
        } catch (const TemplateError& e) {
            out << e.message();
        }
        for (const FitIssue& i : engine.fitIssues()) out << i.message();
        return out;
    }

    double inkOf(const QString& text) { return fonts_.width(font_, text); }

    FontBook fonts_;
    uint16_t font_ = fonts_.fontId(FontSpec());
    std::map<QString, Declared> declared_;
    QHash<QString, QStringList> tablesOf_;
    std::map<QString, std::vector<QVariant>> demo_;
    ReportScriptContext script_;
};

TEST_F(TemplateFit, EveryTemplatePrintsEveryTextWholeOverTheDemoAndOverTheWidestValues) {
    const QStringList files = templateFiles();
    ASSERT_GE(files.size(), 134) << "the templates are found under " << qEnvironmentVariable("BRT_SOURCE_DIR").toStdString();
    QStringList problems;
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray text = f.readAll();
        const QString name = QFileInfo(path).completeBaseName();
        // BRT_FIT_TEMPLATES=RST001,RPS010A checks only those.
        if (const QString only = qEnvironmentVariable("BRT_FIT_TEMPLATES"); !only.isEmpty() && !only.split(QLatin1Char(',')).contains(name))
            continue;
        Template t;
        try {
            t = loadTemplate(text, name);
        } catch (const TemplateError& e) {
            problems << e.message();
            continue;
        }
        const TemplateFields tf = fieldsOf(t);
        // Fields a number picture shows are numbers where the demo has no column of the name.
        QSet<QString> numberFields;
        auto noteNumbers = [&](const Section& s) {
            for (const auto& b : s.bands)
                for (const auto& e : b.elements)
                    if (!e.format.isEmpty() && !isDatePicture(e.format))
                        for (const auto& [p, names] : tf.fields)
                            for (const QString& n : names)
                                if (e.expr.source().contains(
                                        QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(n)),
                                                           QRegularExpression::CaseInsensitiveOption)))
                                    numberFields << n.toUpper();
        };
        noteNumbers(t.main);
        for (const auto& s : t.subreports) noteNumbers(s);
        std::map<int, brt::db::ResultSet> widestSets, demoSets;
        for (const auto& [p, names] : tf.fields) {
            widestSets[p] = widestRows(names, tf, numberFields);
            demoSets[p] = demoRows(names, tf);
        }
        if (widestSets.find(0) == widestSets.end()) {
            widestSets[0] = brt::db::ResultSet({{QStringLiteral("Row")}});
            widestSets[0].addRow({1});
            demoSets[0] = widestSets[0];
        }
        for (const QString& i : issuesOf(text, name, widestSets, true)) problems << QStringLiteral("[widest] ") + i;
        for (const QString& i : issuesOf(text, name, demoSets, false)) problems << QStringLiteral("[demo] ") + i;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " texts do not print whole:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
