/*
 * Works out document numbers and serials. Numbers are handled as digit text of any length, while
 * serials are 64-bit integers read from a table's SrNo column, either over the whole table or
 * within one Type.
 */
#include "common/DocumentNumbers.h"

#include "platform/Database.h"

namespace DocumentNumbers {

QString LeadingValue(const QString& number)
{
    // Only leading spaces and the digits 0 to 9 after them count: " 0012/A" gives "12", and "A5"
    // gives "0".
    int i = 0;
    while (i < number.size() && number[i].isSpace())
        ++i;
    QString digits;
    for (; i < number.size() && number[i] >= u'0' && number[i] <= u'9'; ++i)
        digits += number[i];
    // Stops at one digit, so "000" stays "0" rather than becoming empty.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

QString Next(const QString& number)
{
    // Added digit by digit, so that no length of number overflows.
    QString digits = LeadingValue(number);
    int i = int(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        // A 9 turns to 0 and the carry moves left: "199" becomes "200".
        digits[i] = u'0';
    }
    // Reached only when every digit was 9, so "99" has become "00" and gives "100".
    return u'1' + digits;
}

std::optional<int64_t> StoredSerial(const QString& keyBox)
{
    const QString s = keyBox.trimmed();
    // The whole text must be a number within 64 bits: "12A" gives no serial, though LeadingValue
    // would read 12.
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    return ok && !s.isEmpty() ? std::optional<int64_t>(n) : std::nullopt;
}

namespace {

// Table names come from the program, never from input.
Statement SerialsQuery(const Database& db, const QString& table, const QString* type)
{
    if (type)
        return db.Query(QStringLiteral("SELECT SrNo FROM %1 WHERE Type = ? ORDER BY SrNo").arg(table), *type);
    return db.Query(QStringLiteral("SELECT SrNo FROM %1 ORDER BY SrNo").arg(table));
}

std::vector<int64_t> ReadSerials(Statement st)
{
    std::vector<int64_t> serials;
    while (st.Step())
        serials.push_back(st.Column(0).ToInt());
    return serials;
}

} // namespace

std::vector<int64_t> StoredSerials(const Database& db, const QString& table)
{
    return ReadSerials(SerialsQuery(db, table, nullptr));
}

std::vector<int64_t> StoredSerials(const Database& db, const QString& table, const QString& type)
{
    return ReadSerials(SerialsQuery(db, table, &type));
}

std::vector<Value> StoredSerialKeys(const Database& db, const QString& table)
{
    // Keeps each key as the column's Value, without the integer conversion ReadSerials makes.
    std::vector<Value> keys;
    Statement st = SerialsQuery(db, table, nullptr);
    while (st.Step())
        keys.push_back(st.Column(0));
    return keys;
}

int64_t NextSerial(const Database& db, const QString& table)
{
    // One above the highest, so gaps stay unfilled: 1, 2 and 5 give 6, and an empty table gives 1.
    // Nothing is reserved; a second call before the row is inserted returns the same serial.
    return db.Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM %1").arg(table)).ToInt();
}

int64_t NextSerial(const Database& db, const QString& table, const QString& type)
{
    // The highest is taken within the type, so two types can hold equal serials.
    return db
        .Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) + 1 FROM %1 WHERE Type = ?").arg(table), type)
        .ToInt();
}

} // namespace DocumentNumbers
