// Status of nodes and trees, the command predicates and the base-file copies.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "Session.h"

namespace {

class Status : public Session {
protected:
  void SetUp() override {
    Session::SetUp();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    url = SvnWorld::get().makeRepository(
              name, {{"w_main.srw", "base\n"}, {"app.sra", "app\n"}, {"gone.srd", "d\n"}, {"lib/u.sru", "u\n"}}) +
          "/trunk";
    wc = SvnWorld::get().checkout(url, name + "-wc");
    writeFile(wc / "w_main.srw", "changed\n");
    writeFile(wc / "added.srx", "x\n");
    run("svn add -q " + quote(wc / "added.srx"));
    run("svn rm -q " + quote(wc / "gone.srd"));
    writeFile(wc / "loose.txt", "?\n");
    fs::remove(wc / "lib" / "u.sru");
  }
  std::map<std::string, std::pair<int, int>> walk(const fs::path& path, uint32_t mask) {
    ISvnStatusList* list = b.CreateStatusListObject();
    EXPECT_EQ(b.WalkStatus(s, text(path).c_str(), mask, list), 0) << utf8(lastError(s));
    std::map<std::string, std::pair<int, int>> nodes;
    for (int32_t i = 0; i < list->GetCount(); ++i)
      nodes[utf8(list->GetPath(i))] = {list->GetStatus(i), list->GetNodeKind(i)};
    EXPECT_STREQ(reinterpret_cast<const char*>(list->GetPath(list->GetCount())), "");
    b.DestoryStatusListObject(list);
    return nodes;
  }

  std::string url;
  fs::path wc;
};

TEST_F(Status, TreeAgreesNodeForNodeWithTheClient) {
  auto nodes = walk(wc, ~0u);
  std::vector<XmlStatus> expected = svnStatus(wc);
  ASSERT_EQ(nodes.size(), expected.size());
  for (const XmlStatus& node : expected) {
    ASSERT_TRUE(nodes.count(node.path)) << node.path;
    EXPECT_EQ(nodes[node.path].first, statusNumber(node.item)) << node.path;
  }
  EXPECT_EQ(nodes[(wc / "lib").string()].second, 2);
  EXPECT_EQ(nodes[(wc / "app.sra").string()].second, 1);
}

TEST_F(Status, UnversionedFoldersAreListedWithTheirContents) {
  writeFile(wc / "newdir" / "a.srw", "a");
  writeFile(wc / "newdir" / "b.srw", "b");
  writeFile(wc / "newdir" / "sub" / "c.srw", "c");
  fs::create_directory_symlink(wc, wc / "newdir" / "loop");

  auto unversioned = walk(wc, 0x2);
  std::map<std::string, std::pair<int, int>> expected = {
    // Subversion gives unversioned nodes the kind "unknown"; the folder walk knows better.
    {(wc / "loose.txt").string(), {2, 3}},
    {(wc / "newdir").string(), {2, 3}},
    {(wc / "newdir" / "a.srw").string(), {2, 1}},
    {(wc / "newdir" / "b.srw").string(), {2, 1}},
    {(wc / "newdir" / "loop").string(), {2, 1}},
    {(wc / "newdir" / "sub").string(), {2, 2}},
    {(wc / "newdir" / "sub" / "c.srw").string(), {2, 1}},
  };
  EXPECT_EQ(unversioned, expected);

  auto modified = walk(wc, 0x80);
  EXPECT_EQ(modified, (std::map<std::string, std::pair<int, int>>{{(wc / "w_main.srw").string(), {8, 1}}}));
}

TEST_F(Status, LinksAreListedButNeverFollowed) {
  fs::create_directory_symlink("/", wc / "to-root");
  fs::create_directory_symlink("..", wc / "to-parent");
  writeFile(wc / "newdir" / "a.srw", "a");
  fs::create_directory_symlink("/", wc / "newdir" / "to-root");
  fs::create_directory_symlink("../..", wc / "newdir" / "up");

  auto unversioned = walk(wc, 0x2);
  std::vector<std::string> paths;
  for (const auto& [path, node] : unversioned)
    paths.push_back(path);
  std::vector<std::string> expected = {(wc / "loose.txt").string(),        (wc / "newdir").string(),
                                       (wc / "newdir" / "a.srw").string(), (wc / "newdir" / "to-root").string(),
                                       (wc / "newdir" / "up").string(),    (wc / "to-parent").string(),
                                       (wc / "to-root").string()};
  EXPECT_EQ(paths, expected);
}

// A status query is a read: it takes no working-copy lock, so one that is killed half-way leaves
// nothing behind that would make the user's own commit fail.
TEST_F(Status, AKilledQueryLeavesNothingLocked) {
  for (int round = 0; round < 5; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      int32_t status = 0;
      for (;;) {
        b.GetWcStatus(s, text(wc / "w_main.srw").c_str(), &status);
        b.GetLockInfo(s, text(wc).c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (write(ready[1], "q", 1) != 1)
          _exit(1);
      }
    }
    close(ready[1]);
    char seen[3];
    // Killed somewhere inside its (round + 1)th pair of queries.
    for (int i = 0; i <= round % 3; ++i)
      ASSERT_EQ(read(ready[0], seen, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
  }
  for (const XmlStatus& node : svnStatus(wc))
    EXPECT_FALSE(node.wcLocked) << node.path;
  run("svn commit -q -m after-queries " + quote(wc / "w_main.srw"));
}

TEST_F(Status, NodeQueriesAndCommandPredicates) {
  writeFile(wc / "newdir" / "x", "x");
  fs::create_directory(wc / "addeddir");
  run("svn add -q " + quote(wc / "addeddir"));
  struct Case {
    fs::path path;
    int status;
    bool diff;
    bool log;
  } cases[] = {
    {wc / "w_main.srw", 8, true, true},
    {wc / "app.sra", 3, false, true},
    {wc / "added.srx", 4, true, false},
    {wc / "gone.srd", 6, false, true},
    {wc / "lib" / "u.sru", 5, false, true},
    {wc / "loose.txt", 2, false, false},
    {wc / "newdir" / "x", 2, false, false},
    {wc / "not-there.srw", 1, false, false},
    {wc / "no-dir" / "not-there.srw", 2, false, false},
    {wc / "addeddir", 4, false, false},
    {wc / "lib", 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    int32_t status = -7;
    EXPECT_EQ(b.GetWcStatus(s, text(c.path).c_str(), &status), 0) << utf8(lastError(s));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(b.IsCanShowDiff(s, text(c.path).c_str()), c.diff);
    EXPECT_EQ(b.IsCanShowLog(s, text(c.path).c_str()), c.log);
  }
  int32_t revision = 0;
  EXPECT_EQ(b.GetBaseRevision(s, text(wc / "app.sra").c_str(), &revision), 0);
  EXPECT_EQ(revision, 1);
  // No query leaves the working copy locked behind it.
  for (const XmlStatus& node : svnStatus(wc))
    EXPECT_FALSE(node.wcLocked) << node.path;
  run("svn commit -q -m after " + quote(wc / "w_main.srw"));
}

TEST_F(Status, BaseFileAndItsTemporaryCopies) {
  fs::path working = wc / "w_main.srw";
  int32_t length = 0;
  ASSERT_EQ(b.GetBaseFilePath(s, text(working).c_str(), false, nullptr, &length), 0) << utf8(lastError(s));
  std::u16string base(static_cast<size_t>(length), u' ');
  b.GetBaseFilePath(s, text(working).c_str(), false, base.data(), &length);
  EXPECT_EQ(readFile(utf8(base)), "base\n");

  fs::path temp = SvnWorld::get().temp();
  fs::path taken = temp / "w_main.srw-revBase.svn000.tmp.srw";
  writeFile(taken, "someone else's");
  ASSERT_EQ(b.GetBaseFilePath(s, text(working).c_str(), true, nullptr, &length), 0);
  std::u16string copy(static_cast<size_t>(length), u' ');
  ASSERT_EQ(b.GetBaseFilePath(s, text(working).c_str(), true, copy.data(), &length), 0);
  // The copies live in a folder of the session's own in the temporary folder, open to the user alone.
  fs::path folder = fs::path(utf8(copy)).parent_path();
  EXPECT_EQ(folder.parent_path(), temp);
  struct stat st {};
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The call for the length and the call for the text are one request: one copy between them.
  EXPECT_EQ(utf8(copy), (folder / "w_main.srw-revBase.svn000.tmp.srw").string());
  EXPECT_EQ(readFile(utf8(copy)), "base\n");
  EXPECT_EQ(readFile(taken), "someone else's");
  // The next request makes a copy of its own instead of replacing the first.
  ASSERT_EQ(b.GetBaseFilePath(s, text(working).c_str(), true, nullptr, &length), 0);
  ASSERT_EQ(b.GetBaseFilePath(s, text(working).c_str(), true, copy.data(), &length), 0);
  EXPECT_EQ(utf8(copy), (folder / "w_main.srw-revBase.svn001.tmp.srw").string());
  EXPECT_EQ(readFile(folder / "w_main.srw-revBase.svn000.tmp.srw"), "base\n");

  // A working file in a folder whose name has a full stop keeps the extension of its own name.
  writeFile(wc / "lib.v2" / "plain", "p");
  run("svn add -q " + quote(wc / "lib.v2"));
  run("svn commit -q -m p " + quote(wc / "lib.v2"));
  ASSERT_EQ(b.GetBaseFilePath(s, text(wc / "lib.v2" / "plain").c_str(), true, nullptr, &length), 0);
  std::u16string plain(static_cast<size_t>(length), u' ');
  b.GetBaseFilePath(s, text(wc / "lib.v2" / "plain").c_str(), true, plain.data(), &length);
  EXPECT_EQ(utf8(plain), (folder / "plain-revBase.svn000.tmp").string());

  // UnInit takes the copies with it; what others keep in the temporary folder stays.
  b.UnInit(s);
  s = b.Init();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(readFile(taken), "someone else's");
}

// A name so long that the copy's own name could not be made from it still gets a copy: a short
// name of its own that keeps the extension, for the diff tool to know the type.
TEST_F(Status, FilesWithLongNamesGetShortCopiesThatKeepTheirExtension) {
  const std::string stem(236, 'l');
  const fs::path files[] = {wc / (stem + "a.srw"), wc / (stem + "b.srw")};
  for (const fs::path& file : files)
    writeFile(file, file.filename().string().substr(236, 1) + "-base\n");
  run("svn add -q " + quote(files[0]) + " " + quote(files[1]) + " && svn commit -q -m long " + quote(wc));
  std::set<fs::path> copies;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string().substr(236));
    writeFile(file, "changed\n");
    int32_t length = 0;
    ASSERT_EQ(b.GetBaseFilePath(s, text(file).c_str(), true, nullptr, &length), 0) << utf8(lastError(s));
    std::u16string copy(static_cast<size_t>(length), u' ');
    ASSERT_EQ(b.GetBaseFilePath(s, text(file).c_str(), true, copy.data(), &length), 0) << utf8(lastError(s));
    fs::path name(utf8(copy));
    EXPECT_EQ(name.extension(), ".srw");
    EXPECT_LT(name.filename().string().size(), 64u) << name;
    EXPECT_EQ(readFile(name), file.filename().string().substr(236, 1) + "-base\n");
    copies.insert(name);
  }
  EXPECT_EQ(copies.size(), 2u);
}

// A file that is added and not yet committed has no base: the error says so and names the file.
TEST_F(Status, AnAddedFileHasNoBaseToCopy) {
  fs::path added = wc / "w_added.srw";
  writeFile(added, "new\n");
  run("svn add -q " + quote(added));
  int32_t length = 0;
  EXPECT_NE(b.GetBaseFilePath(s, text(added).c_str(), true, nullptr, &length), 0);
  std::string why = utf8(lastError(s));
  EXPECT_NE(why.find("'" + added.string() + "' has no base version yet: it is added"), std::string::npos) << why;
  EXPECT_EQ(why.find("nonexistent"), std::string::npos) << why;
  run("svn revert -q " + quote(added));
}

// The IDE asks for the length, then for the text, and deletes its copy after the diff or lets a diff
// tool save into it: no request may ever be answered with the working copy's own base file.
TEST_F(Status, ACopyRequestNeverAnswersTheBaseFile) {
  fs::path working = wc / "w_main.srw";
  int32_t length = 0;
  ASSERT_EQ(b.GetBaseFilePath(s, text(working).c_str(), false, nullptr, &length), 0);
  std::u16string base(static_cast<size_t>(length), u' ');
  b.GetBaseFilePath(s, text(working).c_str(), false, base.data(), &length);
  auto request = [&]() {
    int32_t size = 0;
    EXPECT_EQ(b.GetBaseFilePath(s, text(working).c_str(), true, nullptr, &size), 0) << utf8(lastError(s));
    std::u16string copy(static_cast<size_t>(size), u' ');
    EXPECT_EQ(b.GetBaseFilePath(s, text(working).c_str(), true, copy.data(), &size), 0) << utf8(lastError(s));
    return fs::path(utf8(copy));
  };
  fs::path first = request();
  fs::path folder = first.parent_path();
  auto copies = [&]() { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
  std::vector<fs::path> answers{first};
  for (int i = 1; i < 1002; ++i) {
    fs::path copy = request();
    ASSERT_NE(copy, fs::path(utf8(base))) << "request " << i;
    ASSERT_EQ(copy.parent_path(), folder) << "request " << i;
    ASSERT_EQ(readFile(copy), "base\n") << "request " << i;
    answers.push_back(copy);
  }
  // A thousand names, each used once; then the oldest copy's name is used again, and so on.
  EXPECT_EQ(copies(), 1000);
  EXPECT_EQ(answers[999].filename(), "w_main.srw-revBase.svn3e7.tmp.srw");
  EXPECT_EQ(answers[1000], answers[0]);
  EXPECT_EQ(answers[1001], answers[1]);
  // A copy the IDE changed or deleted is made anew under the oldest name; the base file never changes.
  writeFile(answers[2], "saved by a diff tool");
  fs::remove(answers[3]);
  EXPECT_EQ(request(), answers[3]);
  EXPECT_EQ(request(), answers[2]);
  EXPECT_EQ(readFile(answers[2]), "base\n");
  EXPECT_EQ(readFile(utf8(base)), "base\n");

  // Where no copy can be made the request fails; it does not fall back to the base file.
  // (The oldest name is held by a folder that cannot be removed: the tests may run as root.)
  fs::remove(answers[4]);
  fs::create_directories(answers[4] / "inside");
  int32_t size = 0;
  EXPECT_NE(b.GetBaseFilePath(s, text(working).c_str(), true, nullptr, &size), 0);
  EXPECT_NE(utf8(lastError(s)), "");
  EXPECT_EQ(run("svn status -q " + quote(working)), "M       " + working.string() + "\n");
}

}  // namespace
