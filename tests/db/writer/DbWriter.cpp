// A second program that writes into a database without pause, as another workstation does:
// db_writer <database> <pause in ms>. It says "ready" once it writes, and runs until killed.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_busy_timeout(db, 5000);
    const int pause = std::atoi(argv[2]);
    if (sqlite3_exec(
            db, "CREATE TABLE IF NOT EXISTS writer_rows (n INTEGER, pad BLOB)", nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return 1;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO writer_rows VALUES (?, randomblob(2000))", -1, &insert, nullptr);
    for (long n = 0;; ++n) {
        sqlite3_bind_int64(insert, 1, n);
        // A busy database (a backup holding its read lock) is tried again, as a user would.
        sqlite3_step(insert);
        sqlite3_reset(insert);
        if (n == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
        if (pause > 0)
            sqlite3_sleep(pause);
    }
}
