#include "TestFolders.h"
#include "db/SavedQueries.h"

#include "TestFixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>

// A saved query returns money as whole ten-thousandths; the grid and the reports divide only the
// columns they know to be money (typed MONEY, or named on the query's "-- money:" line). One
// forgotten there shows amounts ten thousand times too large. So every saved query runs on a
// company with rows in every table, then again with every MONEY column of every table ten times
// larger: a column that grows tenfold is money and must be known as such; a declared one must
// grow tenfold. A query the generated rows cannot reach gets rows (and parameter values) of its
// own in tests/data/queries/<query>.sql; a column empty by design (NULL AS X) is named there:
//   -- params: :From=2026-04-01, :AccCode=3
//   -- empty: ReturnNo, ReturnDate
//   INSERT INTO tbl_X ...;
namespace {

const QString QueryData = TestDataFolder() + QStringLiteral("/queries/");

enum class Kind { Text, Int, Real, Money, Date };

struct Column {
    QString Name;
    Kind Type = Kind::Text;
};

Kind KindOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QStringLiteral("MONEY")))
        return Kind::Money;
    if (t.contains(QStringLiteral("INT")) || t.contains(QStringLiteral("BOOL")))
        return Kind::Int;
    if (t.contains(QStringLiteral("REAL")) || t.contains(QStringLiteral("FLOA"))
        || t.contains(QStringLiteral("DOUB")) || t.contains(QStringLiteral("NUM"))
        || t.contains(QStringLiteral("DEC")))
        return Kind::Real;
    if (t.contains(QStringLiteral("DATE")) || t.contains(QStringLiteral("TIME")))
        return Kind::Date;
    return Kind::Text;
}

int NextPrime(int n)
{
    auto prime = [](int k) {
        for (int d = 2; d * d <= k; ++d)
            if (k % d == 0)
                return false;
        return k > 1;
    };
    while (!prime(n))
        ++n;
    return n;
}

// The texts and whole numbers the queries compare with, so that their filters find rows.
void Literals(QStringList& texts, QList<int64_t>& numbers)
{
    static const QRegularExpression text(QStringLiteral("'((?:[^']|'')*)'"));
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])(\\d{1,6})(?![\\w.])"));
    for (const QString& name : SavedQueries::Names()) {
        const QString sql = SavedQueries::Sql(name);
        for (auto m = text.globalMatch(sql); m.hasNext();) {
            const QString t = m.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
            if (!texts.contains(t))
                texts << t;
        }
        for (auto m = number.globalMatch(QString(sql).remove(text)); m.hasNext();) {
            const int64_t n = m.next().captured(1).toLongLong();
            if (!numbers.contains(n))
                numbers << n;
        }
    }
}

class SavedQueryMoney : public CompanyTest {
protected:
    // Rows in every table: row i of a column takes the value of pool index (r + q x h) where
    // r = i mod P, q = i div P and h comes from the column's name, so that columns of one name
    // agree across tables (joins meet) and any two columns meet in every pair of values.
    void FillEveryTable()
    {
        QStringList texts { QStringLiteral("A"), QStringLiteral("YES"), QStringLiteral("NO") };
        QList<int64_t> numbers;
        Literals(texts, numbers);
        const int p = NextPrime(std::max<int>(int(texts.size()), 11));
        // Small numbers, and as many far from the shipped rows' codes, so that tables whose
        // codes are unique get rows of their own that other tables' codes point at.
        for (int64_t n = 0; n < p; ++n)
            for (int64_t v : { n, 9000 + n })
                if (!numbers.contains(v))
                    numbers << v;
        const int rows = std::min(p * p, 2000);
        const QDate yearStart(2026, 4, 1);

        QStringList tables;
        for (Statement st
             = Db().Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
             st.Step();)
            tables << st.GetText(QStringLiteral("name"));
        Db().ExecScript(QStringLiteral("BEGIN"));
        for (const QString& table : tables) {
            std::vector<Column> columns;
            for (Statement st
                 = Db().Query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), table);
                 st.Step();) {
                const Column c { st.GetText(QStringLiteral("name")),
                    KindOf(st.GetText(QStringLiteral("type"))) };
                // An INTEGER PRIMARY KEY numbers itself.
                if (st.GetInt(QStringLiteral("pk")) == 1 && c.Type == Kind::Int
                    && st.GetText(QStringLiteral("type"))
                            .compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive)
                        == 0)
                    continue;
                columns.push_back(c);
                if (c.Type == Kind::Money)
                    moneyColumns_.push_back({ table, c.Name });
            }
            if (columns.empty())
                continue;
            QStringList names, marks;
            for (const Column& c : columns) {
                names << u'"' + c.Name + u'"';
                marks << QStringLiteral("?");
            }
            Statement insert
                = Db().Prepare(QStringLiteral("INSERT OR IGNORE INTO \"") + table + QStringLiteral("\" (")
                    + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
            for (int i = 0; i < rows; ++i) {
                const int r = i % p;
                const int q = i / p;
                for (size_t k = 0; k < columns.size(); ++k) {
                    const Column& c = columns[k];
                    const int h = int(qHash(c.Name.toLower()) % uint(p));
                    const int at = r + q * h;
                    Value v;
                    switch (c.Type) {
                    case Kind::Text:
                        v = Value(texts[at % texts.size()]);
                        break;
                    case Kind::Int:
                        v = Value(numbers[at % numbers.size()]);
                        break;
                    case Kind::Real:
                        v = Value(1.5 + at % p);
                        break;
                    case Kind::Money:
                        v = Value(int64_t(10000) * (1 + (i * 7 + h) % 97) + i + 1);
                        break;
                    case Kind::Date:
                        v = Value(yearStart.addDays((at * 31) % 365));
                        break;
                    }
                    insert.Bind(int(k) + 1, v);
                }
                insert.Exec();
                insert.Reset();
            }
        }
        Db().ExecScript(QStringLiteral("COMMIT"));
    }

    void ScaleEveryAmount(int factor)
    {
        for (const auto& [table, column] : moneyColumns_)
            Db().Execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\" * ?").arg(table, column), factor);
    }

    struct Result {
        QStringList Columns;
        QStringList DeclTypes;
        std::vector<std::vector<Value>> Rows;
        QString Error;
    };

    Result Run(const QString& name)
    {
        Result out;
        try {
            Statement st = SavedQueries::IsParameterised(name)
                ? SavedQuery(Db(), name)
                : Db().Prepare(QStringLiteral("SELECT * FROM \"") + name + u'"');
            const QHash<QString, QString> given = Params(name);
            for (int i = 1; i <= st.ParameterCount(); ++i) {
                const QString p = st.ParameterName(i);
                const QString bare = p.mid(1).toLower();
                if (given.contains(bare))
                    st.Bind(i, Value(given.value(bare)));
                else if (bare.contains(QStringLiteral("to")) && !bare.contains(QStringLiteral("tot")))
                    st.Bind(i, Value(QDate(2027, 3, 31)));
                else if (bare.contains(QStringLiteral("date")) || bare.contains(QStringLiteral("from")))
                    st.Bind(i, Value(QDate(2026, 4, 1)));
                else
                    st.Bind(i, Value(int64_t(1)));
            }
            for (int i = 0; i < st.ColumnCount(); ++i) {
                out.Columns << st.ColumnName(i);
                out.DeclTypes << st.DeclType(i);
            }
            while (st.Step()) {
                std::vector<Value> row;
                for (int i = 0; i < st.ColumnCount(); ++i)
                    row.push_back(st.Column(i));
                out.Rows.push_back(std::move(row));
            }
        } catch (const DbError& e) {
            out.Error = e.Message();
        }
        return out;
    }

    // A comment line of the query's own file ("-- params: ...", "-- empty: ..."): its text.
    static QStringList Listed(const QString& name, const QString& key)
    {
        QStringList out;
        QFile f(QueryData + name + QStringLiteral(".sql"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QRegularExpression line(QStringLiteral("^--\\s*") + key + QStringLiteral("\\s*:(.*)$"));
        for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const auto m = line.match(l.trimmed());
            if (m.hasMatch())
                out << m.captured(1).split(u',', Qt::SkipEmptyParts);
        }
        for (QString& item : out)
            item = item.trimmed();
        return out;
    }

    // The query's own parameter values, when it has a file of them.
    QHash<QString, QString> Params(const QString& name)
    {
        QHash<QString, QString> out;
        static const QRegularExpression prefix(QStringLiteral("^[:@$]"));
        for (const QString& pair : Listed(name, QStringLiteral("params"))) {
            const qsizetype eq = pair.indexOf(u'=');
            if (eq > 0)
                out.insert(
                    QString(pair.left(eq).trimmed()).remove(prefix).toLower(), pair.mid(eq + 1).trimmed());
        }
        return out;
    }

    void AddQueryRows()
    {
        for (const QString& name : SavedQueries::Names()) {
            QFile f(QueryData + name + QStringLiteral(".sql"));
            if (f.open(QIODevice::ReadOnly))
                Db().ExecScript(QString::fromUtf8(f.readAll()));
        }
    }

    std::vector<std::pair<QString, QString>> moneyColumns_;
};

enum class Follows { Empty, Same, Tenfold, Otherwise };

// How a column of the second run stands to the first, row by row.
Follows Compare(const std::vector<Value>& before, const std::vector<Value>& after)
{
    bool same = true, tenfold = true, any = false; // any: a value on some row
    for (size_t r = 0; r < before.size(); ++r) {
        const Value& a = before[r];
        const Value& b = after[r];
        if (a.IsNull() && b.IsNull())
            continue;
        any = true;
        if (a.IsNull() != b.IsNull()) {
            same = tenfold = false;
            continue;
        }
        bool numeric = !a.IsText() && !b.IsText();
        double x = a.ToDouble(), y = b.ToDouble();
        if (!numeric) {
            // A number written as text (CAST(Amount AS TEXT)) counts as that number.
            bool okA = false, okB = false;
            const qlonglong ia = a.ToText().toLongLong(&okA);
            const qlonglong ib = b.ToText().toLongLong(&okB);
            numeric = okA && okB;
            x = double(ia);
            y = double(ib);
        }
        if (!numeric) {
            if (a.ToText() != b.ToText())
                same = tenfold = false;
            continue;
        }
        const double tolerance = 1e-9 * std::max(1.0, std::fabs(y));
        if (std::fabs(x - y) > tolerance)
            same = false;
        if (std::fabs(10 * x - y) > tolerance)
            tenfold = false;
    }
    if (!any)
        return Follows::Empty;
    // All zero stays the same; only a figure that moved is money.
    return same ? Follows::Same : (tenfold ? Follows::Tenfold : Follows::Otherwise);
}

TEST_F(SavedQueryMoney, EveryMoneyColumnOfEverySavedQueryIsKnown)
{
    FillEveryTable();
    AddQueryRows();
    const QStringList names = SavedQueries::Names();
    ASSERT_FALSE(names.isEmpty());
    std::map<QString, Result> before;
    for (const QString& name : names)
        before[name] = Run(name);
    ScaleEveryAmount(10);
    for (const QString& name : names) {
        const std::string query = name.toStdString();
        const Result& a = before[name];
        const Result b = Run(name);
        ASSERT_TRUE(a.Error.isEmpty()) << query << ": " << a.Error.toStdString();
        ASSERT_TRUE(b.Error.isEmpty()) << query << ": " << b.Error.toStdString();
        if (a.Rows.empty()) {
            ADD_FAILURE() << query << " returns no rows on the test data: give it rows of its own in "
                          << "tests/data/queries/" << query << ".sql";
            continue;
        }
        if (a.Rows.size() != b.Rows.size()) {
            ADD_FAILURE() << query
                          << " returns other rows when the amounts change; its rows cannot be compared";
            continue;
        }
        const QStringList declared = SavedQueries::MoneyColumns(name);
        const QStringList emptyByDesign = Listed(name, QStringLiteral("empty"));
        for (const QString& d : declared)
            EXPECT_TRUE(a.Columns.contains(d, Qt::CaseInsensitive))
                << query << " declares money column " << d.toStdString() << ", which it does not return";
        for (int c = 0; c < a.Columns.size(); ++c) {
            const std::string column = a.Columns[c].toStdString();
            const bool known = a.DeclTypes[c].contains(QStringLiteral("MONEY"), Qt::CaseInsensitive)
                || declared.contains(a.Columns[c], Qt::CaseInsensitive);
            std::vector<Value> x, y;
            for (size_t r = 0; r < a.Rows.size(); ++r) {
                x.push_back(a.Rows[r][size_t(c)]);
                y.push_back(b.Rows[r][size_t(c)]);
            }
            switch (Compare(x, y)) {
            case Follows::Empty:
                if (!emptyByDesign.contains(a.Columns[c], Qt::CaseInsensitive))
                    ADD_FAILURE() << query << "." << column << " is empty on every row of the test data, so "
                                  << "it cannot be checked: give the query rows of its own in "
                                  << "tests/data/queries/" << query << ".sql, or name it on an \"-- empty:\" "
                                  << "line there when it is empty by design";
                break;
            case Follows::Tenfold:
                EXPECT_TRUE(known) << query << "." << column << " holds money (ten-thousandths) but is not "
                                   << "declared: add it to the query's \"-- money:\" line";
                break;
            case Follows::Same: {
                const bool nonZero = std::any_of(
                    x.begin(), x.end(), [](const Value& v) { return !v.IsNull() && v.ToDouble() != 0.0; });
                EXPECT_FALSE(known && nonZero)
                    << query << "." << column << " is declared money but does not follow the amounts";
                break;
            }
            case Follows::Otherwise: {
                // Formatted amounts are texts for the eye; a number that moves but not tenfold mixes
                // money with other figures.
                const bool text = std::any_of(x.begin(), x.end(), [](const Value& v) { return v.IsText(); });
                if (!text || known)
                    ADD_FAILURE() << query << "." << column << " changes with the amounts but not tenfold: "
                                  << "money and other figures are mixed in it";
                break;
            }
            }
        }
    }
}

} // namespace
