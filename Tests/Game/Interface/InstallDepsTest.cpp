// The set-up command's package install, run against a stand-in package manager whose lock
// refuses a second holder unless it is told to wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"

namespace {

// dpkg-query answers from the state folder's list; apt-get holds the lock a moment and adds
// what it installs to the list; sudo runs the command as it is. As Debian 12's apt does, "update"
// first takes the package lists' lock without waiting, whatever DPkg::Lock::Timeout says.
constexpr const char* kDpkgQuery = R"(#!/bin/bash
grep -qx "${@: -1}" "$STATE/installed" 2>/dev/null && printf 'install ok installed'
exit 0
)";
constexpr const char* kAptGet = R"(#!/bin/bash
wait=0
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -o) case "$2" in DPkg::Lock::Timeout=*) wait=${2#*=} ;; esac; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ "${args[0]}" = update ]; then
  exec 7>"$STATE/lists.lock"
  touch "$STATE/asked"
  flock -n 7 || { echo "E: Could not get lock $STATE/lists.lock. It is held by process 1" >&2
                  echo "E: Unable to lock directory $STATE/" >&2; exit 100; }
fi
exec 8>"$STATE/dpkg.lock"
touch "$STATE/asked"
if [ "$wait" = 0 ]; then take="-n"; else take="-w $wait"; fi
flock $take 8 || { echo "E: Could not get lock $STATE/dpkg.lock" >&2; exit 100; }
sleep 1
if [ "${args[0]}" = install ]; then
  for a in "${args[@]:1}"; do case "$a" in -*) ;; *) echo "$a" >> "$STATE/installed" ;; esac; done
  echo install >> "$STATE/runs"
fi
exit 0
)";
constexpr const char* kSudo = "#!/bin/bash\nexec \"$@\"\n";

class InstallDepsTest : public testing::Test {
 protected:
  void SetUp() override {
    tree = Support::MakeTempFolder("installdeps");
    for (const auto& [name, text] : {std::pair{"dpkg-query", kDpkgQuery}, {"apt-get", kAptGet}, {"sudo", kSudo}}) {
      ASSERT_TRUE(Support::WriteTextFile(tree + "/" + name, text));
      chmod((tree + "/" + name).c_str(), 0755);
    }
  }
  // The script in the stand-in's world, its output and exit code in files named after it.
  std::string Install(const std::string& name) const {
    return "(PATH='" + tree + "':\"$PATH\" STATE='" + tree + "' TMPDIR='" + tree +
           "' QUILLON_APT_LOCK_SECONDS=20 bash '" QUILLON_SOURCE_DIR "/scripts/install-deps.sh' > '" + tree + "/" +
           name + ".log' 2>&1; echo $? > '" + tree + "/" + name + ".rc')";
  }
  std::string Read(const std::string& name) const { return Support::ReadTextFile(tree + "/" + name); }

  std::string tree;
};

TEST_F(InstallDepsTest, TwoInstallsAtOnceBothSucceedAndInstallOnce) {
  const Support::CommandRun run = Support::RunCommand(Install("first") + " & " + Install("second") + " & wait");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Read("first.rc"), "0\n") << Read("first.log");
  EXPECT_EQ(Read("second.rc"), "0\n") << Read("second.log");
  EXPECT_EQ(Read("runs"), "install\n") << "the second found nothing left to install";
}

// The system's own update holds a lock of the package manager until a second after the install
// first asks for it: the dpkg lock, or the package lists' lock, for which apt itself does not wait.
TEST_F(InstallDepsTest, AnInstallWaitsForTheLocksAnotherPackageManagerHolds) {
  for (const char* lock : {"dpkg.lock", "lists.lock"}) {
    SCOPED_TRACE(lock);
    for (const char* left : {"asked", "installed", "runs"}) std::remove((tree + "/" + left).c_str());
    const std::string held = "(exec 8>'" + tree + "/" + lock + "'; flock 8; for i in $(seq 600); do [ -e '" + tree +
                             "/asked' ] && break; sleep 0.05; done; sleep 1)";
    const Support::CommandRun run = Support::RunCommand(held + " & sleep 0.2; " + Install("install") + "; wait");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read("install.rc"), "0\n") << Read("install.log");
    EXPECT_EQ(Read("runs"), "install\n");
  }
}

}  // namespace
