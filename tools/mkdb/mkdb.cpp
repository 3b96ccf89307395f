// mkdb OUT.mdb IN.sql: creates OUT afresh and runs every statement of IN in one transaction.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdb OUT.mdb IN.sql\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkdb: cannot read %s\n", argv[2]);
        return 1;
    }
    std::stringstream sql;
    sql << in.rdbuf();
    // Builds into OUT.tmp, removing any leftover from an earlier run first, because sqlite3_open
    // would otherwise open that old database rather than create an empty one.
    const std::string tmp = std::string(argv[1]) + ".tmp";
    std::remove(tmp.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot create %s\n", tmp.c_str());
        return 1;
    }
    // sqlite3_exec stops at the first failing statement, so COMMIT is never reached and the
    // temporary file is deleted below.
    const std::string script = "BEGIN;\n" + sql.str() + "\nCOMMIT;";
    char *err = nullptr;
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: %s: %s\n", argv[2], err ? err : "error");
        sqlite3_free(err);
        sqlite3_close(db);
        std::remove(tmp.c_str());
        return 1;
    }
    sqlite3_close(db);
    // OUT is only touched once the whole script has run; every earlier failure leaves it as it
    // was.
    if (std::rename(tmp.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "mkdb: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
