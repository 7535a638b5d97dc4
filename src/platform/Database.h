#pragma once

#include "platform/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

// A database error, carrying the database's own message and code (extended codes), and where
// known the file, the statement and the system's error number: the detail the log keeps.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& message)
        : std::runtime_error(message.toStdString())
        , code_(code)
        , message_(message)
    {
    }
    DbError(int code, const QString& message, const QString& path, const QString& sql, int systemErrno = 0)
        : DbError(code, message)
    {
        path_ = path;
        sql_ = sql;
        systemErrno_ = systemErrno;
    }
    int Code() const { return code_; }
    const QString& Message() const { return message_; }
    // The database file the error met ("" when not known).
    const QString& Path() const { return path_; }
    // The statement that failed ("" when not known).
    const QString& Sql() const { return sql_; }
    // The system's error number behind a failed file operation (0 when none).
    int SystemErrno() const { return systemErrno_; }
    // Another connection holds a lock longer than the busy timeout.
    bool IsBusy() const;
    // The connection's write guard refused the statement (Database::SetWriteGuard).
    bool IsWriteRefused() const;

private:
    int code_;
    QString message_;
    QString path_;
    QString sql_;
    int systemErrno_ = 0;
};

// The text of a write refused with "Read" access.
const QString ReadOnlyRefusal = QStringLiteral("Not Allowed With Read Only Access...");

// The text of a step that waited on a lock held at another workstation and gave up.
const QString BusyRefusal = QStringLiteral("Company Database Is Busy. Please Retry...");

// A table or column name as SQL text: in double quotes, its own quotes doubled.
QString QuotedIdentifier(const QString& name);

class Database;

// A prepared statement. Parameters bind by position (1-based) or by name (":Code", "@Code" or
// plain "Code"); rows are read by column name or index while Step() answers true.
class Statement {
public:
    Statement() = default;
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, const Value& value);
    Statement& Bind(const QString& name, const Value& value);
    // Binds the values to parameters 1..n in order.
    template <typename... Args> Statement& BindAll(const Args&... args)
    {
        int i = 0;
        (Bind(++i, Value(args)), ...);
        return *this;
    }
    // Binds a column of another statement's current row as it stands, without converting it.
    Statement& BindColumn(int index, const Statement& from, int column);
    // The same without copying a text or bytes: the value is read where `from`'s row holds it, so
    // this statement must run before `from` steps again.
    Statement& BindColumnInPlace(int index, const Statement& from, int column);
    // Binds UTF-8 text without copying it: `utf8` must stay unchanged until this statement has run.
    Statement& BindTextInPlace(int index, const QByteArray& utf8);
    // Binds a C++ function for the statement's BoundCall(?index, ...) (see SqlFunctions): `call`
    // must live until this statement has run.
    Statement& BindCall(int index, const std::function<void(sqlite3_context*, int, sqlite3_value**)>& call);
    void ClearBindings();
    int ParameterCount() const;
    // Name of parameter i (1-based) as written (":From"); "" for a plain "?".
    QString ParameterName(int i) const;
    // Index of a named parameter (":Code", "@Code" or "Code"); 0 when the statement has none.
    int ParameterIndex(const QString& name) const;

    // Runs to the next row: true while a row is there.
    bool Step();
    // Runs to completion; answers the number of rows changed.
    int Exec();
    // Ready to run again with new bindings.
    void Reset();
    // The sorts the statement has made since this was last asked (an ORDER BY no index served).
    int TakeSorts();

    int ColumnCount() const;
    QString ColumnName(int i) const;
    // Declared type of a result column that comes straight from a table column ("" otherwise).
    QString DeclType(int i) const;
    // Index of a column by name, without regard to case; -1 when absent.
    int ColumnIndex(const QString& name) const;

    Value Column(int i) const;
    Value Column(const QString& name) const;
    // A text cell's UTF-8 bytes where SQLite holds them until the next step; nullopt for a cell
    // that is not text. A reader of many rows compares them to skip converting a text again.
    std::optional<std::string_view> ColumnUtf8(int i) const;
    bool IsNull(const QString& name) const { return Column(name).IsNull(); }
    QString GetText(const QString& name) const { return Column(name).ToText(); }
    int64_t GetInt(const QString& name) const { return Column(name).ToInt(); }
    double GetDouble(const QString& name) const { return Column(name).ToDouble(); }
    Money GetMoney(const QString& name) const { return Column(name).ToMoney(); }
    QDate GetDate(const QString& name) const { return Column(name).ToDate(); }

    QString Sql() const;
    bool IsValid() const { return stmt_ != nullptr; }
    // The statement as SQLite holds it, for a reader of many rows that reads their cells without
    // making a value of each (sqlite3_column_*) while Step() answers true.
    sqlite3_stmt* Handle() const { return stmt_; }

private:
    friend class Database;
    friend class Recordset;
    Statement(std::shared_ptr<struct DatabaseImpl> db, sqlite3_stmt* stmt, std::string key, bool writes);
    int RequireColumn(const QString& name) const;
    void Check(int rc) const;

    std::shared_ptr<struct DatabaseImpl> db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string key_;
    // Changes rows or structure of a database other than TEMP: what the write guard refuses.
    bool writes_ = false;
    mutable std::unique_ptr<QHash<QString, int>> columns_;
};

// A connection to one SQLite database file. Copies share the connection; it closes when the
// last copy goes or on Close(). Opened in rollback-journal mode with a busy timeout, since
// company folders may sit on a network share where WAL does not work.
class Database {
public:
    enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly };

    Database() = default;
    // Never through a symbolic link (ProtectedFiles): a link in the way throws DbError
    // (SQLITE_CANTOPEN_SYMLINK, ELOOP) naming it.
    static Database Open(const QString& path, Mode mode = Mode::ReadWrite);
    // The same, a lock held elsewhere waited for `busyMs` from the first read on (see SetBusyWait).
    static Database Open(const QString& path, Mode mode, int busyMs, std::function<bool()> giveUp);
    // An in-memory database (tests and scratch work).
    static Database OpenMemory();
    // Whether the database at `path` can be read now: a look that never waits on a lock another
    // connection holds, for a step that waits for such a lock to go rather than sit in the busy
    // wait. A failure other than a lock answers true, so that the read itself tells it.
    static bool ReadableNow(const QString& path);

    bool IsOpen() const;
    QString Path() const;
    void Close();

    Statement Prepare(const QString& sql) const;
    // Runs one or more statements without parameters (schema scripts, pragmas).
    void ExecScript(const QString& sql) const;
    // Attaches another database file under `schema`, never through a symbolic link (as Open).
    void Attach(const QString& path, const QString& schema) const;
    // The same, to be read only: a write transaction of this connection takes no write lock on it,
    // so that other programs reading it the same way (the shipped template, which every
    // structure update reads) never wait for one another.
    void AttachReadOnly(const QString& path, const QString& schema) const;

    // Prepares, binds args to 1..n and runs to completion; answers the rows changed.
    template <typename... Args> int Execute(const QString& sql, const Args&... args) const
    {
        Statement st = Prepare(sql);
        st.BindAll(args...);
        return st.Exec();
    }
    // Prepares and binds args to 1..n; the caller steps through the rows.
    template <typename... Args> Statement Query(const QString& sql, const Args&... args) const
    {
        Statement st = Prepare(sql);
        st.BindAll(args...);
        return st;
    }
    // First column of the first row; NULL when there is no row.
    template <typename... Args> Value Scalar(const QString& sql, const Args&... args) const
    {
        Statement st = Query(sql, args...);
        return st.Step() ? st.Column(0) : Value();
    }

    int64_t LastInsertRowId() const;
    int Changes() const;
    bool InTransaction() const;
    bool TableExists(const QString& name) const;
    QStringList TableColumns(const QString& table) const;
    int UserVersion() const;
    void SetBusyTimeout(int milliseconds) const;
    // The same wait, given up at once when `giveUp` answers true: a connection of a thread that
    // may be told to end while another connection holds the database.
    void SetBusyWait(int milliseconds, std::function<bool()> giveUp) const;
    int BusyTimeout() const;
    // The busy box stands now over a wait of this connection.
    bool WaitingUnderTheBusyBox() const;
    // SQLite's quick check of the whole file, given at most `milliseconds` (no limit when
    // negative): true when it found nothing wrong, false when pages are damaged (the first fault
    // found in `fault`), nullopt when it did not finish in that time or was interrupted.
    std::optional<bool> QuickCheck(int milliseconds, QString* fault = nullptr) const;
    void SetUserVersion(int version) const;
    sqlite3* Handle() const;

    // The write guard, where company data is written: while `refuses` answers true, a statement
    // that changes rows or structure of this database or of one attached to it throws DbError
    // (IsWriteRefused) before it runs, whoever called it. TEMP tables, pragmas and reads pass.
    // The few writes a reader may make (in-use flags, rows a report or the opening of a company
    // sets, structure steps) run inside an UnguardedWrites scope on the connection.
    void SetWriteGuard(std::function<bool()> refuses) const;

    // Milliseconds a statement waits for another connection's lock before it fails as busy.
    static constexpr int BusyTimeoutMs = 5000;
    // On the window's thread, where the program shows boxes (Dialogs().Stand), a wait longer
    // than this (or than the busy timeout, when shorter) goes on under the busy box: the window
    // keeps painting and the keys go to the box, which goes by itself once the lock is had and
    // the step goes on; the box's Cancel gives the wait up, and the step then fails as busy. A
    // wait that may be given up otherwise (SetBusyWait) is a thread's, and never shows it. While
    // the box stands, anything else the window runs on the same connection is refused as busy.
    static constexpr int BusyBoxAfterMs = 200;
    // The same box over a wait of the window's thread for what another thread reads under a lock
    // held elsewhere (rows read for the window on threads of their own): it stands, the window
    // painting and the keys going to it, until `goesOn` answers true (true), or the user gives the
    // wait up (false). Where the program shows no boxes, the wait lasts `unansweredMs` at most.
    static bool WaitUnderTheBusyBox(const std::function<bool()>& goesOn, int unansweredMs);

    // A text to match literally inside a LIKE pattern written with ESCAPE '\\': each %, _ and
    // backslash escaped.
    static QString LikeEscaped(const QString& text);

    bool operator==(const Database& o) const { return d_ == o.d_; }

private:
    friend class Transaction;
    friend class UnguardedWrites;
    friend class Recordset;
    explicit Database(std::shared_ptr<DatabaseImpl> d)
        : d_(std::move(d))
    {
    }
    DatabaseImpl& Impl() const;
    // A call into the library on this connection has returned: the busy box of a wait it made
    // goes now, not at the next step (a read stepped outside Statement, a statement prepared).
    void AfterStep() const;
    std::shared_ptr<DatabaseImpl> d_;
};

// All of a change lands or none of it: leaving the scope without Commit() rolls back.
// Transactions nest: an inner one is a savepoint of the outer.
class Transaction {
public:
    enum class Kind { Deferred, Immediate };
    explicit Transaction(const Database& db, Kind kind = Kind::Deferred);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void Commit();
    void Rollback();

private:
    Database db_;
    QString savepoint_;
    bool done_ = false;
};

// Holds the database's shared lock while it lives, taken by a first read: every read inside then
// goes through without waiting on another connection's lock. A step that reads several lists
// (a new entry's defaults, a row and its lines) so either fails at that first read, before it
// changed anything on screen, or reads them all. Nests like Transaction; nothing it reads or
// writes (TEMP tables) is undone when it ends. Never held across a question to the user: another
// workstation's save waits for it.
class ReadSnapshot {
public:
    explicit ReadSnapshot(const Database& db);
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    ~ReadSnapshot();

private:
    std::optional<Transaction> tx_;
};

// Lets the writes made on the connection while it lives past the write guard, as in
//     UnguardedWrites flag(db);
//     db.Execute("UPDATE tbl_TempTablesInUse SET ...");
// Only for what a reader may write: in-use flags, a report's own rows, the rows set while a
// company opens, structure steps. Documents, masters and settings never take one.
class UnguardedWrites {
public:
    explicit UnguardedWrites(const Database& db);
    ~UnguardedWrites();
    UnguardedWrites(const UnguardedWrites&) = delete;
    UnguardedWrites& operator=(const UnguardedWrites&) = delete;

private:
    Database db_;
};
