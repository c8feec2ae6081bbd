// vancal-facts as a program: its exit status and its one line on stderr when its standard
// output cannot be written, run as a shell would run it. VANCAL_FACTS_PROGRAM is the path of
// the built program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProgramResult {
    int status;  // the exit status, or 128 and the signal for a killed program
    std::string err;
};

enum class StandardOutput { DevNull, DevFull, Closed };

// Runs the program with its standard output on /dev/null, on /dev/full (every write fails
// with ENOSPC) or closed, as `>/dev/null`, `>/dev/full` and `>&-` do; takes its stderr.
ProgramResult RunProgram(const std::vector<std::string>& arguments, StandardOutput output) {
    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) return {-1, "pipe failed"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (output) {
        case StandardOutput::DevNull:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            break;
        case StandardOutput::DevFull:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case StandardOutput::Closed:
            posix_spawn_file_actions_addclose(&actions, 1);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

    std::string program = VANCAL_FACTS_PROGRAM;
    std::vector<std::string> words = arguments;
    std::vector<char*> argv{program.data()};
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(errPipe[1]);
    std::string err;
    char block[4096];
    for (ssize_t got; (got = read(errPipe[0], block, sizeof block)) > 0;)
        err.append(block, static_cast<std::size_t>(got));
    close(errPipe[0]);
    if (spawned != 0) return {-1, "posix_spawn failed"};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return {-1, "waitpid failed"};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err};
}

const std::vector<std::string> Commands[] = {
    {"2000-02-29"},
    {"--json", "2000-02-29"},
    {"--city", "2", "--next"},
    {"--help"},
    {"--tsv", "--from", "1850-01-01", "--to", "2099-12-31"},
    {"--city", "4", "--prayer-tsv", "--from", "1850-01-01", "--to", "2099-12-31"},
};

TEST(VancalFactsProgram, WritesToNullAndSaysNothing) {
    for (const std::vector<std::string>& command : Commands) {
        SCOPED_TRACE(command.front());
        const ProgramResult result = RunProgram(command, StandardOutput::DevNull);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
    }
}

TEST(VancalFactsProgram, AFullDiskGetsOneLineAndStatusOne) {
    for (const std::vector<std::string>& command : Commands) {
        SCOPED_TRACE(command.front());
        const ProgramResult result = RunProgram(command, StandardOutput::DevFull);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "vancal-facts: cannot write the output: No space left on device\n");
    }
}

TEST(VancalFactsProgram, AClosedOutputGetsOneLineAndStatusOne) {
    for (const std::vector<std::string>& command : Commands) {
        SCOPED_TRACE(command.front());
        const ProgramResult result = RunProgram(command, StandardOutput::Closed);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "vancal-facts: cannot write the output: Bad file descriptor\n");
    }
}

// A bad command line writes nothing to standard output, so its status stays 2 whatever
// standard output is.
TEST(VancalFactsProgram, ABadDateStaysStatusTwoOnAFullDisk) {
    const ProgramResult result = RunProgram({"2000-04-31"}, StandardOutput::DevFull);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "vancal-facts: \"2000-04-31\" is not a real date: month 4 of 2000 has 30 days\n");
}

}  // namespace
