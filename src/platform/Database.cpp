#include "platform/Database.h"

#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "platform/ProtectedFiles.h"
#include "platform/SqlFunctions.h"
#include "platform/SqliteMemory.h"
#include "platform/SqliteValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

struct DatabaseImpl {
    sqlite3* db = nullptr;
    QString path;
    int transactionDepth = 0;
    int savepointCounter = 0;
    int busyTimeout = 0;
    // A wait for another connection's lock that may be given up (SetBusyWait), and when it began.
    std::function<bool()> busyGiveUp;
    std::chrono::steady_clock::time_point busySince;
    // The busy box standing over the window's thread's wait, and whether the wait is in it now:
    // the library is then inside a step of this connection, which nothing else may use until it
    // returns. Statements let go of meanwhile are put away after the step; a close asked for
    // meanwhile gives the wait up and closes after it.
    std::unique_ptr<StandingBox> waitBox;
    bool waiting = false;
    bool closeAfterWait = false;
    struct LetGo {
        sqlite3_stmt* stmt;
        std::string key;
        bool writes;
    };
    std::vector<LetGo> letGo;
    struct Idle {
        sqlite3_stmt* stmt;
        bool writes;
    };
    // Prepared statements not in use, kept for the next Prepare of the same text.
    std::unordered_multimap<std::string, Idle> idle;
    std::function<bool()> writeGuard;
    int unguarded = 0;
    // Set by the authorizer while a statement is compiled: it writes outside TEMP.
    bool compiledWrite = false;

    ~DatabaseImpl() { Close(); }

    void Close()
    {
        if (waiting) {
            closeAfterWait = true;
            return;
        }
        waitBox.reset();
        for (const LetGo& s : letGo)
            sqlite3_finalize(s.stmt);
        letGo.clear();
        for (auto& [key, entry] : idle)
            sqlite3_finalize(entry.stmt);
        idle.clear();
        if (db) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

    [[noreturn]] void Throw(int rc, const char* sql = nullptr) const
    {
        const QString message
            = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        throw DbError(
            rc, message, path, sql ? QString::fromUtf8(sql) : QString(), db ? sqlite3_system_errno(db) : 0);
    }

    bool RefusesWrites() const { return unguarded == 0 && writeGuard && writeGuard(); }

    // Anything the window runs on this connection while the busy box stands over its wait.
    void RefuseWhileWaiting() const
    {
        if (waiting)
            throw DbError(SQLITE_BUSY, BusyRefusal, path, QString());
    }

    // A step has returned: the busy box of its wait goes, the statements let go of meanwhile
    // are put away, and a close asked for meanwhile is made. Asked after every row: a look at
    // a few members when there was no wait.
    void AfterStep()
    {
        if (!waiting && (waitBox || !letGo.empty() || closeAfterWait))
            EndWait();
    }
    void EndWait();

    void CheckWrite(bool writes, sqlite3_stmt* stmt) const
    {
        if (!writes || !RefusesWrites())
            return;
        // A window asks before it writes: a write refused here is one its window let through.
        Log::Write(
            QStringLiteral("Write refused with read-only access: ") + QString::fromUtf8(sqlite3_sql(stmt)));
        throw DbError(SQLITE_AUTH, ReadOnlyRefusal, path, QString::fromUtf8(sqlite3_sql(stmt)));
    }
};

namespace {
constexpr size_t MaxIdleStatements = 128;

void PutAway(DatabaseImpl& d, sqlite3_stmt* stmt, std::string key, bool writes)
{
    if (d.db && d.idle.size() < MaxIdleStatements) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        d.idle.emplace(std::move(key), DatabaseImpl::Idle { stmt, writes });
    } else {
        sqlite3_finalize(stmt);
    }
}

// The one box every wait for a lock held elsewhere shows.
MessageRequest BusyBox()
{
    MessageRequest box;
    box.Text = BusyRefusal;
    box.Icon = MsgIcon::Information;
    return box;
}

bool OnWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The wait for another connection's lock: short sleeps up to the busy timeout, each followed by
// a look at whether to give up; on the window's thread, past a moment, under the busy box.
int WaitForLock(void* impl, int tries)
{
    auto& i = *static_cast<DatabaseImpl*>(impl);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) {
        i.busySince = now;
        i.waitBox.reset();
    }
    if (i.busyTimeout <= 0 || i.closeAfterWait || (i.busyGiveUp && i.busyGiveUp()))
        return 0;
    const auto timeout = std::chrono::milliseconds(i.busyTimeout);
    const auto waited = now - i.busySince;
    if (!i.busyGiveUp && waited >= std::min(timeout, std::chrono::milliseconds(Database::BusyBoxAfterMs))
        && OnWindowThread()) {
        if (!i.waitBox)
            i.waitBox = Dialogs().Stand(BusyBox(),
                int(std::chrono::duration_cast<std::chrono::milliseconds>(timeout - waited).count()));
        if (i.waitBox) {
            i.waiting = true;
            bool goesOn = false;
            try {
                goesOn = i.waitBox->Wait(50);
            } catch (...) {
                // Nothing may unwind through the library: the wait is given up.
            }
            i.waiting = false;
            if (goesOn && !i.closeAfterWait)
                return 1;
            i.waitBox.reset();
            return 0;
        }
    }
    const auto left = timeout - waited;
    if (left <= std::chrono::milliseconds(0))
        return 0;
    const auto step = std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(10));
    sqlite3_sleep(
        int(std::max<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(step).count(), 1)));
    return 1;
}

// Watches every statement as it is compiled (also when SQLite compiles it again after a change
// of structure) and notes whether it changes a database other than TEMP. It never refuses:
// the guard is asked when the statement runs, so a statement compiled inside UnguardedWrites
// and run again outside it is still refused.
int NoteWrites(void* impl, int action, const char* arg1, const char*, const char* database, const char*)
{
    auto outsideTemp = [](const char* name) { return name && std::strcmp(name, "temp") != 0; };
    switch (action) {
    case SQLITE_UPDATE:
        // A table-valued pragma's first use reports its schema row as updated, and writes nothing.
        if (arg1 && std::strcmp(arg1, "sqlite_master") == 0)
            break;
        [[fallthrough]];
    case SQLITE_INSERT:
    case SQLITE_DELETE:
        // Creating or dropping a table, index or view writes the schema table the same way.
        if (outsideTemp(database))
            static_cast<DatabaseImpl*>(impl)->compiledWrite = true;
        break;
    case SQLITE_ALTER_TABLE:
        if (outsideTemp(arg1))
            static_cast<DatabaseImpl*>(impl)->compiledWrite = true;
        break;
    default:
        break;
    }
    return SQLITE_OK;
}
// SQLite's process-wide settings, made once before it first initialises. Memory statistics
// off: with them on, every allocation takes a global lock and updates counters, and with no
// lookaside allocator in this build a statement allocates often. Nothing here reads them
// (sqlite3_memory_used, a heap limit). Cached pages on huge pages (SqliteMemory). Fails
// harmlessly when SQLite was initialised already.
using SystemOpen = int (*)(const char*, int, int);
SystemOpen LibraryOpen = nullptr;

// The database library's own opens of its files (databases, journals), which never follow a link
// (it asks so itself): those that may write are told to the witness of the program's writes, the
// others to that of its reads. A database or journal is a file: anything else in its place is
// refused at once, in the same step as the open, never waited on (a named pipe would hold the
// program until something wrote into it). The library's other opens (a folder to flush it, the
// system's random source) follow no such rule and go as asked.
int OpenForLibrary(const char* path, int flags, int mode)
{
    if (!(flags & O_NOFOLLOW))
        return LibraryOpen(path, flags, mode);
    const QString name = QFile::decodeName(path);
    if (flags & (O_WRONLY | O_RDWR | O_CREAT))
        ProtectedFiles::Witness(name);
    else
        ProtectedFiles::WitnessRead(name);
    const int fd = LibraryOpen(path, flags | O_NONBLOCK, mode);
    if (fd < 0) {
        const int why = errno;
        ProtectedFiles::NoteNotAFile(name);
        errno = why;
        return -1;
    }
    struct stat st { };
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        ProtectedFiles::NoteNotAFile(name);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    if (!(flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void ConfigureSqlite()
{
    static const int configured = [] {
        SqliteMemory::Install();
        const int rc = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // Finding the file system initialises the library: after its configuration.
        if (sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr); vfs && vfs->iVersion >= 3) {
            LibraryOpen = reinterpret_cast<SystemOpen>(vfs->xGetSystemCall(vfs, "open"));
            if (LibraryOpen)
                vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenForLibrary));
        }
        return rc;
    }();
    (void)configured;
}

// A name of a file on disk, not of a database in memory or a temporary one.
bool IsFileName(const QString& path)
{
    return !path.isEmpty() && path != QStringLiteral(":memory:") && !path.startsWith(QStringLiteral("file:"));
}
} // namespace

void DatabaseImpl::EndWait()
{
    waitBox.reset();
    for (LetGo& s : std::exchange(letGo, {}))
        PutAway(*this, s.stmt, std::move(s.key), s.writes);
    if (closeAfterWait) {
        closeAfterWait = false;
        Close();
    }
}

bool DbError::IsBusy() const
{
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool DbError::IsWriteRefused() const
{
    return code_ == SQLITE_AUTH;
}

// ---- Statement ----

Statement::Statement(std::shared_ptr<DatabaseImpl> db, sqlite3_stmt* stmt, std::string key, bool writes)
    : db_(std::move(db))
    , stmt_(stmt)
    , key_(std::move(key))
    , writes_(writes)
{
}

Statement::Statement(Statement&& o) noexcept
    : db_(std::move(o.db_))
    , stmt_(o.stmt_)
    , key_(std::move(o.key_))
    , writes_(o.writes_)
    , columns_(std::move(o.columns_))
{
    o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        this->~Statement();
        new (this) Statement(std::move(o));
    }
    return *this;
}

Statement::~Statement()
{
    if (!stmt_)
        return;
    if (db_ && db_->waiting)
        db_->letGo.push_back({ stmt_, std::move(key_), writes_ });
    else if (db_)
        PutAway(*db_, stmt_, std::move(key_), writes_);
    else
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void Statement::Check(int rc) const
{
    if (rc != SQLITE_OK)
        db_->Throw(rc, sqlite3_sql(stmt_));
}

int BindValue(sqlite3_stmt* stmt, int index, const Value& value)
{
    const auto& v = value.Variant();
    if (auto i = std::get_if<int64_t>(&v))
        return sqlite3_bind_int64(stmt, index, *i);
    if (auto d = std::get_if<double>(&v))
        return sqlite3_bind_double(stmt, index, *d);
    if (auto s = std::get_if<QString>(&v)) {
        const QByteArray utf8 = s->toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    if (auto b = std::get_if<QByteArray>(&v))
        return sqlite3_bind_blob(stmt, index, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    return sqlite3_bind_null(stmt, index);
}

Statement& Statement::Bind(int index, const Value& value)
{
    Check(BindValue(stmt_, index, value));
    return *this;
}

int Statement::ParameterIndex(const QString& name) const
{
    // ":Code", "@Code", "$Code" and "Code" all find the parameter, whichever prefix the SQL uses.
    const bool prefixed = !name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$');
    const QString bare = prefixed ? name.mid(1) : name;
    int index = prefixed ? sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData()) : 0;
    for (const char* prefix : { ":", "@", "$" }) {
        if (index)
            break;
        index = sqlite3_bind_parameter_index(stmt_, (prefix + bare).toUtf8().constData());
    }
    return index;
}

Statement& Statement::Bind(const QString& name, const Value& value)
{
    const int index = ParameterIndex(name);
    if (index == 0)
        throw DbError(SQLITE_RANGE, QStringLiteral("No parameter named %1 in: %2").arg(name, Sql()));
    return Bind(index, value);
}

int Statement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

QString Statement::ParameterName(int i) const
{
    const char* name = sqlite3_bind_parameter_name(stmt_, i);
    return name ? QString::fromUtf8(name) : QString();
}

Statement& Statement::BindColumn(int index, const Statement& from, int column)
{
    Check(sqlite3_bind_value(stmt_, index, sqlite3_column_value(from.stmt_, column)));
    return *this;
}

Statement& Statement::BindTextInPlace(int index, const QByteArray& utf8)
{
    Check(sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC));
    return *this;
}

Statement& Statement::BindCall(
    int index, const std::function<void(sqlite3_context*, int, sqlite3_value**)>& call)
{
    Check(sqlite3_bind_pointer(
        stmt_, index, const_cast<SqlFunctions::Call*>(&call), SqlFunctions::CallType, nullptr));
    return *this;
}

Statement& Statement::BindColumnInPlace(int index, const Statement& from, int column)
{
    sqlite3_stmt* row = from.stmt_;
    int rc = SQLITE_OK;
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
        rc = sqlite3_bind_int64(stmt_, index, sqlite3_column_int64(row, column));
        break;
    case SQLITE_FLOAT:
        rc = sqlite3_bind_double(stmt_, index, sqlite3_column_double(row, column));
        break;
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        rc = sqlite3_bind_text(stmt_, index, p, sqlite3_column_bytes(row, column), SQLITE_STATIC);
        break;
    }
    case SQLITE_BLOB: {
        // An empty blob has no address; bound as one of no bytes, never as NULL.
        const int n = sqlite3_column_bytes(row, column);
        rc = n == 0 ? sqlite3_bind_zeroblob(stmt_, index, 0)
                    : sqlite3_bind_blob(stmt_, index, sqlite3_column_blob(row, column), n, SQLITE_STATIC);
        break;
    }
    default:
        rc = sqlite3_bind_null(stmt_, index);
        break;
    }
    Check(rc);
    return *this;
}

void Statement::ClearBindings()
{
    sqlite3_clear_bindings(stmt_);
}

bool Statement::Step()
{
    db_->RefuseWhileWaiting();
    db_->CheckWrite(writes_, stmt_);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        db_->AfterStep();
        return rc == SQLITE_ROW;
    }
    // The step's own error code; the connection's message says what went wrong.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_->db));
    const int systemErrno = sqlite3_system_errno(db_->db);
    sqlite3_reset(stmt_);
    DbError failed(rc, message, db_->path, QString::fromUtf8(sqlite3_sql(stmt_)), systemErrno);
    db_->AfterStep();
    throw failed;
}

int Statement::Exec()
{
    while (Step()) { }
    return sqlite3_changes(db_->db);
}

void Statement::Reset()
{
    // While the busy box stands the statement is left as it is: its next step is refused.
    if (!db_ || !db_->waiting)
        sqlite3_reset(stmt_);
}

int Statement::TakeSorts()
{
    return sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_SORT, 1);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::ColumnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

QString Statement::DeclType(int i) const
{
    const char* t = sqlite3_column_decltype(stmt_, i);
    return t ? QString::fromUtf8(t) : QString();
}

int Statement::ColumnIndex(const QString& name) const
{
    if (!columns_) {
        columns_ = std::make_unique<QHash<QString, int>>();
        const int n = ColumnCount();
        // The first of two equal names wins, as a query's first column of that name would.
        for (int i = n - 1; i >= 0; --i)
            columns_->insert(ColumnName(i).toLower(), i);
    }
    // Callers ask by the same spelling row after row: that spelling is kept too, so the name
    // is lower-cased once, not per row.
    if (const auto it = columns_->constFind(name); it != columns_->constEnd())
        return *it;
    const int i = columns_->value(name.toLower(), -1);
    if (i >= 0)
        columns_->insert(name, i);
    return i;
}

int Statement::RequireColumn(const QString& name) const
{
    const int i = ColumnIndex(name);
    if (i < 0)
        throw DbError(SQLITE_RANGE, QStringLiteral("No column named %1 in: %2").arg(name, Sql()));
    return i;
}

Value Statement::Column(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return Value(int64_t(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return Value(QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return Value(QByteArray(p, sqlite3_column_bytes(stmt_, i)));
    }
    default:
        return Value();
    }
}

std::optional<std::string_view> Statement::ColumnUtf8(int i) const
{
    if (sqlite3_column_type(stmt_, i) != SQLITE_TEXT)
        return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return std::string_view(p ? p : "", size_t(sqlite3_column_bytes(stmt_, i)));
}

Value Statement::Column(const QString& name) const
{
    return Column(RequireColumn(name));
}

QString Statement::Sql() const
{
    return stmt_ ? QString::fromUtf8(sqlite3_sql(stmt_)) : QString();
}

// ---- Database ----

Database Database::Open(const QString& path, Mode mode)
{
    return Open(path, mode, BusyTimeoutMs, {});
}

Database Database::Open(const QString& path, Mode mode, int busyMs, std::function<bool()> giveUp)
{
    ConfigureSqlite();
    auto impl = std::make_shared<DatabaseImpl>();
    impl->path = path;
    // A name is read as a URI only when it begins with "file:", as no path the program opens does:
    // AttachReadOnly alone builds one.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    switch (mode) {
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    }
    QString opened = path;
    if (IsFileName(path)) {
        // A database is never opened through a symbolic link: the folders above it resolved, and
        // the library refuses a link below them.
        if (mode != Mode::ReadOnly)
            ProtectedFiles::Witness(path);
        if (!ProtectedFiles::LinkOnTheWay(path).isEmpty())
            throw DbError(SQLITE_CANTOPEN_SYMLINK, ProtectedFiles::Why(ELOOP, path), path, QString(), ELOOP);
        opened = ProtectedFiles::ResolvedAbove(path);
        flags |= SQLITE_OPEN_NOFOLLOW;
    }
    const int rc = sqlite3_open_v2(opened.toUtf8().constData(), &impl->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message
            = impl->db ? QString::fromUtf8(sqlite3_errmsg(impl->db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int systemErrno = impl->db ? sqlite3_system_errno(impl->db) : 0;
        throw DbError(rc, message + QStringLiteral(": ") + path, path, QString(), systemErrno);
    }
    sqlite3_extended_result_codes(impl->db, 1);
    sqlite3_set_authorizer(impl->db, &NoteWrites, impl.get());
    SqlFunctions::Register(impl->db);
    Database db(impl);
    if (giveUp)
        db.SetBusyWait(busyMs, std::move(giveUp));
    else
        db.SetBusyTimeout(busyMs);
    // The rollback journal stays between transactions and a commit zeroes its header, flushed
    // like the rest (synchronous FULL): a commit makes and removes no file, and one that has
    // returned survives a power cut. A large change leaves no large journal behind.
    if (mode != Mode::ReadOnly)
        db.ExecScript(QStringLiteral(
            "PRAGMA journal_mode=PERSIST; PRAGMA journal_size_limit=4194304; PRAGMA synchronous=FULL;"));
    // A file that is not a database fails here rather than at the first real statement.
    db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return db;
}

bool Database::ReadableNow(const QString& path)
{
    try {
        const Database look = Open(path, Mode::ReadOnly, 0, {});
        Transaction read(look);
        look.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        read.Commit();
        return true;
    } catch (const DbError& e) {
        return !e.IsBusy();
    }
}

Database Database::OpenMemory()
{
    return Open(QStringLiteral(":memory:"), Mode::ReadWriteCreate);
}

DatabaseImpl& Database::Impl() const
{
    if (!d_ || !d_->db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The database connection is closed."));
    d_->RefuseWhileWaiting();
    return *d_;
}

bool Database::IsOpen() const
{
    return d_ && d_->db;
}

QString Database::Path() const
{
    return d_ ? d_->path : QString();
}

void Database::Close()
{
    if (d_)
        d_->Close();
}

sqlite3* Database::Handle() const
{
    return Impl().db;
}

Statement Database::Prepare(const QString& sql) const
{
    DatabaseImpl& d = Impl();
    std::string key = sql.toStdString();
    if (auto it = d.idle.find(key); it != d.idle.end()) {
        const DatabaseImpl::Idle entry = it->second;
        d.idle.erase(it);
        return Statement(d_, entry.stmt, std::move(key), entry.writes);
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    d.compiledWrite = false;
    const int rc
        = sqlite3_prepare_v3(d.db, key.c_str(), int(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    // Reading the structure may have waited for a lock.
    d.AfterStep();
    if (rc != SQLITE_OK)
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(d.db)) + QStringLiteral(" in: ") + sql, d.path,
            sql, sqlite3_system_errno(d.db));
    if (!stmt)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Empty statement: ") + sql, d.path, sql);
    return Statement(d_, stmt, std::move(key), d.compiledWrite);
}

void Database::Attach(const QString& path, const QString& schema) const
{
    // The connection refuses a link on any part of the path: the folders above resolved first.
    if (!ProtectedFiles::LinkOnTheWay(path).isEmpty())
        throw DbError(SQLITE_CANTOPEN_SYMLINK, ProtectedFiles::Why(ELOOP, path), path, QString(), ELOOP);
    Execute(QStringLiteral("ATTACH DATABASE ? AS ") + QuotedIdentifier(schema),
        ProtectedFiles::ResolvedAbove(path));
}

void Database::AttachReadOnly(const QString& path, const QString& schema) const
{
    if (!ProtectedFiles::LinkOnTheWay(path).isEmpty())
        throw DbError(SQLITE_CANTOPEN_SYMLINK, ProtectedFiles::Why(ELOOP, path), path, QString(), ELOOP);
    // The file's name as a URI (the connection takes URIs): every character but the path's own
    // separators escaped, so that none of them reads as a parameter.
    const QString uri = QStringLiteral("file:")
        + QString::fromLatin1(QUrl::toPercentEncoding(ProtectedFiles::ResolvedAbove(path), "/"))
        + QStringLiteral("?mode=ro");
    Execute(QStringLiteral("ATTACH DATABASE ? AS ") + QuotedIdentifier(schema), uri);
}

void Database::ExecScript(const QString& sql) const
{
    DatabaseImpl& d = Impl();
    // One statement after the other, so that the write guard sees each before it runs.
    const QByteArray utf8 = sql.toUtf8();
    const char* next = utf8.constData();
    const char* end = next + utf8.size();
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        d.compiledWrite = false;
        const char* at = next;
        int rc = sqlite3_prepare_v2(d.db, next, int(end - next), &stmt, &next);
        d.AfterStep();
        if (rc != SQLITE_OK)
            d.Throw(rc, at); // the script from the statement that failed
        if (!stmt)
            continue; // blanks or a comment
        try {
            d.CheckWrite(d.compiledWrite, stmt);
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(d.db));
            const QString failed = QString::fromUtf8(sqlite3_sql(stmt));
            const int systemErrno = sqlite3_system_errno(d.db);
            sqlite3_finalize(stmt);
            DbError error(rc, message, d.path, failed, systemErrno);
            d.AfterStep();
            throw error;
        }
        sqlite3_finalize(stmt);
        d.AfterStep();
    }
}

int64_t Database::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(Impl().db);
}

int Database::Changes() const
{
    return sqlite3_changes(Impl().db);
}

bool Database::InTransaction() const
{
    return !sqlite3_get_autocommit(Impl().db);
}

bool Database::TableExists(const QString& name) const
{
    return Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                                 "AND name = ?1 COLLATE NOCASE"),
               name)
               .ToInt()
        > 0;
}

QStringList Database::TableColumns(const QString& table) const
{
    QStringList names;
    Statement st = Query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), table);
    while (st.Step())
        names << st.GetText(QStringLiteral("name"));
    return names;
}

int Database::UserVersion() const
{
    return int(Scalar(QStringLiteral("PRAGMA user_version")).ToInt());
}

void Database::SetBusyTimeout(int milliseconds) const
{
    SetBusyWait(milliseconds, nullptr);
}

void Database::SetBusyWait(int milliseconds, std::function<bool()> giveUp) const
{
    DatabaseImpl& d = Impl();
    d.busyTimeout = milliseconds;
    d.busyGiveUp = std::move(giveUp);
    sqlite3_busy_handler(d.db, &WaitForLock, &d);
}

int Database::BusyTimeout() const
{
    return Impl().busyTimeout;
}

bool Database::WaitUnderTheBusyBox(const std::function<bool()>& goesOn, int unansweredMs)
{
    if (goesOn())
        return true;
    const std::unique_ptr<StandingBox> box = Dialogs().Stand(BusyBox(), unansweredMs);
    const auto since = std::chrono::steady_clock::now();
    while (!goesOn()) {
        if (box) {
            if (!box->Wait(50))
                return goesOn();
        } else if (std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(unansweredMs)) {
            return false;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return true;
}

void Database::AfterStep() const
{
    if (d_)
        d_->AfterStep();
}

bool Database::WaitingUnderTheBusyBox() const
{
    return d_ && d_->waiting;
}

std::optional<bool> Database::QuickCheck(int milliseconds, QString* fault) const
{
    sqlite3* db = Impl().db;
    // The check runs in one step of the library that no progress handler sees: a watch of its own
    // interrupts it at its time.
    std::mutex mutex;
    std::condition_variable over;
    bool done = false;
    std::thread watch;
    if (milliseconds >= 0)
        watch = std::thread([&] {
            std::unique_lock lock(mutex);
            if (!over.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return done; }))
                sqlite3_interrupt(db);
        });
    const auto endWatch = qScopeGuard([&] {
        if (!watch.joinable())
            return;
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        over.notify_all();
        watch.join();
    });
    try {
        // The first fault found is enough to know.
        const QString first = Scalar(QStringLiteral("PRAGMA quick_check(1)")).ToText();
        if (first == QStringLiteral("ok"))
            return true;
        if (fault)
            *fault = first;
        return false;
    } catch (const DbError& e) {
        switch (e.Code() & 0xff) {
        case SQLITE_INTERRUPT:
            return std::nullopt;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            if (fault)
                *fault = e.Message();
            return false;
        default:
            throw;
        }
    }
}

void Database::SetWriteGuard(std::function<bool()> refuses) const
{
    Impl().writeGuard = std::move(refuses);
}

void Database::SetUserVersion(int version) const
{
    // A pragma takes no parameters; the value is a number we produce ourselves.
    ExecScript(QStringLiteral("PRAGMA user_version=%1;").arg(version));
}

// ---- Transaction ----

Transaction::Transaction(const Database& db, Kind kind)
    : db_(db)
{
    DatabaseImpl& d = db_.Impl();
    if (d.transactionDepth == 0 && !db_.InTransaction()) {
        db_.ExecScript(kind == Kind::Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    } else {
        savepoint_ = QStringLiteral("tb_sp%1").arg(++d.savepointCounter);
        db_.ExecScript(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    ++d.transactionDepth;
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            Rollback();
        } catch (...) {
            // The connection may be gone; nothing more can be undone.
        }
    }
}

void Transaction::Commit()
{
    if (done_)
        return;
    try {
        db_.ExecScript(
            savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
    } catch (...) {
        // A commit refused (busy) leaves the transaction open: undo it, then report.
        Rollback();
        throw;
    }
    done_ = true;
    --db_.Impl().transactionDepth;
}

void Transaction::Rollback()
{
    if (done_)
        return;
    done_ = true;
    if (!db_.IsOpen())
        return;
    --db_.Impl().transactionDepth;
    if (savepoint_.isEmpty()) {
        if (db_.InTransaction())
            db_.ExecScript(QStringLiteral("ROLLBACK"));
    } else {
        db_.ExecScript(
            QStringLiteral("ROLLBACK TO ") + savepoint_ + QStringLiteral("; RELEASE ") + savepoint_);
    }
}

QString Database::LikeEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

// ---- UnguardedWrites ----

ReadSnapshot::ReadSnapshot(const Database& db)
{
    if (!db.IsOpen())
        return;
    tx_.emplace(db);
    db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

ReadSnapshot::~ReadSnapshot()
{
    if (!tx_)
        return;
    // A read scope: what was read or written to TEMP tables inside it stands.
    try {
        tx_->Commit();
    } catch (...) {
        // The connection may be gone; there is nothing to keep.
    }
}

UnguardedWrites::UnguardedWrites(const Database& db)
    : db_(db)
{
    ++db_.Impl().unguarded;
}

UnguardedWrites::~UnguardedWrites()
{
    if (db_.d_)
        --db_.d_->unguarded;
}

QString QuotedIdentifier(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
