/*
 * Gives SQL access to the program's own formatting and to C++ functions bound to a statement.
 * Register attaches the callbacks to one connection, so it has to run on each connection before
 * SQL there names them. A callback reads its arguments from sqlite3_value, leaves the real work to
 * Rounding, Money, Formats or the bound function, and leaves its result or error in the context.
 */
#include "platform/SqlFunctions.h"

#include "platform/Formats.h"
#include "platform/Money.h"
#include "platform/Rounding.h"

#include <sqlite3.h>

#include <exception>

namespace SqlFunctions {

// SQLite matches pointer types by their text and keeps the string's address, so it must be a
// static string, the same for binding and reading.
const char* const CallType = "SqlFunctions::Call";

QString EffectiveNumber(const QString& number)
{
    // With equal lengths, text order follows number order: "9" sorts before "10" once both are
    // padded. A longer number is not cut, and an empty one becomes all zeros.
    return number.trimmed().rightJustified(EffectiveLength, u'0');
}

namespace {

void ResultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone once this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString ArgText(sqlite3_value* v)
{
    // The text must be fetched before its byte count, since fetching may convert the value. NULL
    // comes back as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void FormatFixed(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int decimals = sqlite3_value_int(argv[1]);
    // A text is rounded from its own digits without passing through a double; one that is no plain
    // number gives an empty text, not NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const auto d = Rounding::Decimal::FromText(ArgText(argv[0]));
        ResultText(ctx, d ? d->ToFixed(decimals, Rounding::Mode::HalfAwayFromZero) : QString());
        return;
    }
    ResultText(ctx, Rounding::FormatFixed(sqlite3_value_double(argv[0]), decimals));
}

void FormatMoney(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, Money::FromUnits(sqlite3_value_int64(argv[0])).Format(2));
}

void ShortDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Ten characters keep "2024-03-31" and drop a time written after it.
    ResultText(ctx, Formats::FormatShortDate(QDate::fromString(ArgText(argv[0]).left(10), Qt::ISODate)));
}

void EffectiveNo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // There is no NULL test here: NULL reads as empty and gives fifty zeros.
    ResultText(ctx, SqlFunctions::EffectiveNumber(ArgText(argv[0])));
}

void Val(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // A number keeps its type, so an integer stays an integer, while the text path below
        // returns a real.
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    // The leading number, blanks allowed before it, as a typed text is read.
    const QString t = ArgText(argv[0]).trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool point = false;
    // Only the first point is taken and no exponent: "12.5kg" gives 12.5, "1.2.3" gives 1.2 and
    // "1e3" gives 1.
    while (end < t.size() && (t[end].isDigit() || (t[end] == u'.' && !point))) {
        point = point || t[end] == u'.';
        ++end;
    }
    sqlite3_result_double(ctx, t.left(end).toDouble());
}

void BoundCall(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Only a pointer bound with the type is seen: SQL text cannot make one.
    const auto* call = static_cast<const Call*>(sqlite3_value_pointer(argv[0], CallType));
    if (!call) {
        sqlite3_result_error(ctx, "BoundCall without a bound function", -1);
        return;
    }
    // An exception never crosses SQLite: it fails the statement with its text.
    try {
        (*call)(ctx, argc - 1, argv + 1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void Register(sqlite3* db)
{
    // Deterministic lets SQLite reuse a result for the same arguments, so it fits only functions
    // that depend on nothing else.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "FormatFixed", 2, flags, nullptr, FormatFixed, nullptr, nullptr);
    sqlite3_create_function(db, "FormatMoney", 1, flags, nullptr, FormatMoney, nullptr, nullptr);
    // The short date format is a setting, not a constant of the SQL.
    sqlite3_create_function(db, "ShortDate", 1, SQLITE_UTF8, nullptr, ShortDate, nullptr, nullptr);
    sqlite3_create_function(db, "EffectiveNo", 1, flags, nullptr, EffectiveNo, nullptr, nullptr);
    sqlite3_create_function(db, "Val", 1, flags, nullptr, Val, nullptr, nullptr);
    // -1 accepts any number of arguments. BoundCall is not marked deterministic, as a bound
    // function may carry figures from row to row.
    sqlite3_create_function(db, "BoundCall", -1, SQLITE_UTF8, nullptr, BoundCall, nullptr, nullptr);
}

} // namespace SqlFunctions
