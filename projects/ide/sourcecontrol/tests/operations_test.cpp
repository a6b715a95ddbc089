// Working-copy and repository operations against real repositories, checked with Subversion's client.
#include <regex>

#include "Session.h"

namespace {

// Action numbers as the notes carry them. The tests expect no note with the first two, and one
// kConflict note for a conflicted file beside its ordinary update note.
constexpr int kUpdateStarted = 41;
constexpr int kUpdateCompleted = 11;
constexpr int kConflict = 65535;

// Gives each test a repository named after it, holding two files under trunk, and a working copy
// checked out through the bridge under test. Results are then mostly read back with the svn
// client, so the bridge is not its own witness.
class Operations : public Session {
protected:
  void SetUp() override {
    Session::SetUp();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    url = SvnWorld::get().makeRepository(name, {{"w_main.srw", "one\ntwo\n"}, {"app.sra", "app\n"}}) + "/trunk";
    wc = SvnWorld::get().fresh(name + "-wc");
    Notes notes;
    ASSERT_EQ(b.CheckOut(s, u16(url).c_str(), text(wc).c_str(), Notes::record, &notes), 0) << utf8(lastError(s));
    // Kept for the one test that looks at the checkout itself; the other tests record into notes
    // of their own.
    checkoutNotes = notes;
  }
  // The svn client's word for the state of one path. Without -v an unchanged node would not be
  // listed and "normal" could not be told from no answer; the depth keeps a folder's children out.
  // A path with no node gives an empty string.
  std::string item(const fs::path& path) {
    for (const XmlStatus& node : svnStatus(path, "-v --depth empty"))
      return node.item;
    return "";
  }

  std::string url;
  fs::path wc;
  Notes checkoutNotes;
};

TEST_F(Operations, CheckOutReportsEachNodeButNoFrames) {
  EXPECT_EQ(item(wc / "w_main.srw"), "normal");
  EXPECT_FALSE(checkoutNotes.hasAction(kUpdateStarted));
  EXPECT_FALSE(checkoutNotes.hasAction(kUpdateCompleted));
  EXPECT_EQ(checkoutNotes.count((wc / "w_main.srw").string(), svn_wc_notify_update_add), 1);
}

TEST_F(Operations, AddGoesOnPastAPathAlreadyVersioned) {
  // The name is spelled in UTF-8 bytes. The literal is split before "e" because a hex escape takes
  // every hex digit that follows: "\x9fe" would be read as one number too large for a char.
  writeFile(wc / "Gr\xc3\xbc\xc3\x9f" "e.srw", "1");
  Paths names{wc / "Gr\xc3\xbc\xc3\x9f" "e.srw"};
  EXPECT_EQ(b.Add(s, names.data(), names.size(), nullptr, nullptr), 0) << utf8(lastError(s));
  EXPECT_EQ(item(wc / "Gr\xc3\xbc\xc3\x9f" "e.srw"), "added");
  writeFile(wc / "new1.srw", "1");
  writeFile(wc / "new3.srw", "3");
  // The versioned app.sra stands between two new files, so new3.srw can only become "added" if the
  // call carries on after it. The call must still return 0.
  Paths paths{wc / "new1.srw", wc / "app.sra", wc / "new3.srw"};
  Notes notes;
  EXPECT_EQ(b.Add(s, paths.data(), paths.size(), Notes::record, &notes), 0) << utf8(lastError(s));
  EXPECT_EQ(item(wc / "new1.srw"), "added");
  EXPECT_EQ(item(wc / "new3.srw"), "added");
  EXPECT_EQ(item(wc / "app.sra"), "normal");
  EXPECT_EQ(notes.count((wc / "new3.srw").string(), svn_wc_notify_add), 1);
}

TEST_F(Operations, CommitKeepsLineEndsOfTheMessageAsLf) {
  writeFile(wc / "w_main.srw", "one\nchanged\n");
  Paths paths{wc / "w_main.srw"};
  Notes notes;
  // The message goes in with CR LF, and the log must give it back with LF alone.
  ASSERT_EQ(b.Commit(s, paths.data(), paths.size(), u"first line\r\nsecond line", false, Notes::record, &notes), 0)
      << utf8(lastError(s));
  std::string log = run("svn log --xml -l 1 " + url);
  EXPECT_NE(log.find("<msg>first line\nsecond line</msg>"), std::string::npos) << log;
  EXPECT_TRUE(notes.hasAction(svn_wc_notify_commit_modified));
  EXPECT_EQ(item(wc / "w_main.srw"), "normal");
}

// app.sra is locked but unchanged, w_main.srw is changed but not locked, and both go into one
// commit. With keepLocks false the lock must be gone from the repository and one unlock note sent;
// with true the lock stays and no such note comes.
TEST_F(Operations, CommitSetsAsideLockedUnchangedFilesAndUnlocksThem) {
  for (bool keepLocks : {false, true}) {
    SCOPED_TRACE(keepLocks ? "keep locks" : "release locks");
    Paths locked{wc / "app.sra"};
    ASSERT_EQ(b.Lock(s, locked.data(), locked.size(), u"mine", false, nullptr, nullptr), 0) << utf8(lastError(s));
    // The text differs in each pass, "released" and then "kept"; with the same text the second
    // commit would have no change to send.
    writeFile(wc / "w_main.srw", keepLocks ? "kept\n" : "released\n");
    Paths paths{wc / "app.sra", wc / "w_main.srw"};
    Notes notes;
    ASSERT_EQ(b.Commit(s, paths.data(), paths.size(), u"m", keepLocks, Notes::record, &notes), 0)
        << utf8(lastError(s));
    std::string info = run("svn info " + url + "/app.sra");
    EXPECT_EQ(info.find("Lock Owner") != std::string::npos, keepLocks) << info;
    EXPECT_EQ(notes.count((wc / "app.sra").string(), svn_wc_notify_unlocked), keepLocks ? 0 : 1);
    EXPECT_FALSE(notes.hasAction(svn_wc_notify_commit_modified) && notes.count((wc / "app.sra").string(), svn_wc_notify_commit_modified));
    // Only the second pass still holds its lock here. Releasing it also shows that a lock kept
    // over a commit can still be given back.
    if (keepLocks)
      ASSERT_EQ(b.UnLock(s, locked.data(), locked.size(), false, nullptr, nullptr), 0);
  }
}

// Out of date means what `svn status -u` marks with "*": the repository holds a change the working
// copy lacks. A commit leaves the folder at its older base revision with nothing to fetch.
TEST_F(Operations, OutOfDateAfterOwnCommitAndAfterSomeoneElses) {
  writeFile(wc / "w_main.srw", "one\nmine\n");
  Paths paths{wc / "w_main.srw"};
  ASSERT_EQ(b.Commit(s, paths.data(), paths.size(), u"mine", false, nullptr, nullptr), 0) << utf8(lastError(s));
  EXPECT_EQ(run("svn status -u -q " + quote(wc)).find('*'), std::string::npos);
  struct Case {
    fs::path path;
    bool outOfDate;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // Starts as the opposite of the expected answer, so a call that returns 0 without setting
      // the flag fails the next check.
      bool flag = !c.outOfDate;
      EXPECT_EQ(b.IsOutOfDate(s, text(c.path).c_str(), &flag), 0) << c.path << utf8(lastError(s));
      EXPECT_EQ(flag, c.outOfDate) << c.path;
    }
  };
  check({{wc, false}, {wc / "w_main.srw", false}, {wc / "app.sra", false}});

  fs::path other = SvnWorld::get().checkout(url, "ood-other");
  writeFile(other / "app.sra", "theirs\n");
  writeFile(other / "sub" / "new.srw", "new\n");
  run("svn add -q " + quote(other / "sub"));
  run("svn commit -q -m theirs " + quote(other));
  // The other commit changes app.sra and adds sub, which makes the top folder out of date too.
  // w_main.srw stays current although the repository has moved on to a newer revision.
  check({{wc, true}, {wc / "app.sra", true}, {wc / "w_main.srw", false}});
}

TEST_F(Operations, OutOfDateUpdateConflictAndResolve) {
  fs::path other = SvnWorld::get().checkout(url, "conflict-other");
  // Both sides change the second line of w_main.srw, which cannot be merged. app.sra changes only
  // in the repository, so the same update brings it in without a conflict.
  writeFile(other / "w_main.srw", "one\ntheirs\n");
  writeFile(other / "app.sra", "app changed\n");
  run("svn commit -q -m theirs " + quote(other));

  bool outOfDate = false;
  EXPECT_EQ(b.IsOutOfDate(s, text(wc / "app.sra").c_str(), &outOfDate), 0) << utf8(lastError(s));
  EXPECT_TRUE(outOfDate);

  writeFile(wc / "w_main.srw", "one\nmine\n");
  Notes notes;
  // A conflict is not a failure of the update: the call returns 0 and the conflict is reported
  // through the notes.
  ASSERT_EQ(b.Update(s, text(wc).c_str(), Notes::record, &notes), 0) << utf8(lastError(s));
  std::string conflicted = (wc / "w_main.srw").string();
  EXPECT_EQ(notes.count(conflicted, kConflict), 1);
  EXPECT_EQ(notes.count(conflicted, svn_wc_notify_update_update), 1);
  EXPECT_EQ(notes.count((wc / "app.sra").string(), kConflict), 0);
  EXPECT_FALSE(notes.hasAction(kUpdateCompleted));
  EXPECT_EQ(item(wc / "w_main.srw"), "conflicted");

  int32_t status = 0;
  EXPECT_EQ(b.GetWcStatus(s, text(wc / "w_main.srw").c_str(), &status), 0);
  // The number the bridge gives for the file that the svn client has just called "conflicted".
  EXPECT_EQ(status, 10);
  EXPECT_EQ(b.IsOutOfDate(s, text(wc / "app.sra").c_str(), &outOfDate), 0);
  EXPECT_FALSE(outOfDate);

  // The merged text is written before Resolve, which must accept the file as it stands. Afterwards
  // it is an ordinary local change against the updated base, with its content untouched.
  writeFile(wc / "w_main.srw", "one\nmerged\n");
  EXPECT_EQ(b.Resolve(s, text(wc / "w_main.srw").c_str(), nullptr, nullptr), 0) << utf8(lastError(s));
  EXPECT_EQ(item(wc / "w_main.srw"), "modified");
  EXPECT_EQ(readFile(wc / "w_main.srw"), "one\nmerged\n");

  // When nothing new is fetched, Update returns -2 with this fixed text instead of 0, so a caller
  // has to tell that code apart from a real error.
  EXPECT_EQ(b.Update(s, text(wc).c_str(), Notes::record, &notes), -2);
  EXPECT_EQ(lastError(s), u"no any file update");
}

// Follows one file through three stages: bob holds the lock and ours is refused, we take it over
// by force, then bob breaks it and our release fails.
TEST_F(Operations, LocksBetweenTwoUsers) {
  fs::path other = SvnWorld::get().checkout(url, "locks-other");
  run("svn lock -q --username bob -m bobs " + quote(other / "app.sra"));

  bool canLock = true, isLocked = false;
  Paths paths{wc / "app.sra"};
  Notes refused;
  // The return code is only printed if the next check fails. What the test relies on is the single
  // note for the path, with its action, error and message.
  int32_t code = b.Lock(s, paths.data(), paths.size(), u"mine", false, Notes::recordLock, &refused);
  ASSERT_EQ(refused.items.size(), 1u) << code;
  EXPECT_EQ(refused.items[0].action, svn_wc_notify_failed_lock);
  EXPECT_NE(refused.items[0].error, 0);
  EXPECT_FALSE(refused.items[0].message.empty());

  Notes stolen;
  ASSERT_EQ(b.Lock(s, paths.data(), paths.size(), u"taken\r\nover", true, Notes::recordLock, &stolen), 0)
      << utf8(lastError(s));
  ASSERT_EQ(stolen.items.size(), 1u);
  EXPECT_EQ(stolen.items[0].action, svn_wc_notify_locked);
  EXPECT_EQ(stolen.items[0].error, 0);

  int32_t ownerLength = 0, commentLength = 0;
  // Lengths and texts are fetched in two calls: the first passes null for the texts and gets the
  // lengths, the second fills strings of just that size. The comment compares equal to
  // "taken\nover" only if its length is 10, so CR is gone and no terminator is counted.
  ASSERT_EQ(b.GetLockInfo(s, text(wc / "app.sra").c_str(), &canLock, &isLocked, nullptr, &ownerLength, nullptr,
                          &commentLength), 0);
  std::u16string owner(static_cast<size_t>(ownerLength), u' '), comment(static_cast<size_t>(commentLength), u' ');
  b.GetLockInfo(s, text(wc / "app.sra").c_str(), nullptr, nullptr, owner.data(), nullptr, comment.data(), nullptr);
  EXPECT_TRUE(isLocked);
  // A file whose lock we hold ourselves also counts as one that cannot be locked.
  EXPECT_FALSE(canLock);
  EXPECT_EQ(comment, u"taken\nover");
  std::string info = run("svn info " + url + "/app.sra");
  EXPECT_NE(info.find("Lock Owner: " + utf8(owner)), std::string::npos) << info;
  EXPECT_NE(utf8(owner), "bob");

  ASSERT_EQ(b.GetLockInfo(s, text(wc / "w_main.srw").c_str(), &canLock, &isLocked, nullptr, nullptr, nullptr,
                          nullptr), 0);
  EXPECT_TRUE(canLock);
  EXPECT_FALSE(isLocked);

  // Bob breaks the lock back through his own session of the client; ours releases nothing then.
  run("svn unlock -q --force --username bob " + quote(other / "app.sra"));
  Notes released;
  // The working copy still believes it holds the lock that bob has broken, so the release is tried
  // and its failure arrives as a note with an error. The return code is not looked at.
  b.UnLock(s, paths.data(), paths.size(), false, Notes::recordLock, &released);
  ASSERT_EQ(released.items.size(), 1u);
  EXPECT_NE(released.items[0].error, 0);
}

TEST_F(Operations, CleanUpRemovesTheLockOfAnInterruptedOperation) {
  // What an interrupted operation leaves: a working-copy lock recorded in the administrative database.
  run("/usr/bin/python3 -c \"import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
      "c.execute(\\\"insert into WC_LOCK (wc_id, local_dir_relpath, locked_levels) values (1, '', -1)\\\"); "
      "c.commit()\" " + quote(wc / ".svn" / "wc.db"));
  EXPECT_TRUE(svnStatus(wc, "-v --depth empty").at(0).wcLocked);
  writeFile(wc / "w_main.srw", "blocked\n");
  // Shows that the planted lock really blocks the svn client. The same commit goes through at the
  // end, once Clear has removed it.
  EXPECT_NE(run("svn commit -q -m x " + quote(wc), false).find("locked"), std::string::npos);

  EXPECT_EQ(b.Clear(s, text(wc).c_str(), true, true, true, true, false), 0) << utf8(lastError(s));
  EXPECT_FALSE(svnStatus(wc, "-v --depth empty").at(0).wcLocked);
  run("svn commit -q -m x " + quote(wc));
}

TEST_F(Operations, UpgradeOfAnOlderWorkingCopyFormat) {
  // Starts as true, so the answer for the current format has to be written by the call.
  bool needed = true;
  EXPECT_EQ(b.IsNeedUpgrade(s, text(wc).c_str(), &needed), 0);
  EXPECT_FALSE(needed);
  // Turn the working copy back into the previous format: the one column the newest format added goes.
  fs::path old = SvnWorld::get().checkout(url, "old-format");
  run("/usr/bin/python3 -c \"import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
      "c.execute('alter table NODES drop column inherited_props'); c.execute('pragma user_version=30'); "
      "c.commit()\" " + quote(old / ".svn" / "wc.db"));
  EXPECT_NE(run("svn status " + quote(old), false).find("upgrade"), std::string::npos);

  SvnSessionHandle fresh = b.Init();
  EXPECT_EQ(b.IsNeedUpgrade(fresh, text(old).c_str(), &needed), 0);
  EXPECT_TRUE(needed);
  EXPECT_EQ(b.Upgrade(fresh, text(old).c_str(), nullptr, nullptr), 0) << utf8(lastError(fresh));
  // Asked again in the same session: an answer remembered from before the upgrade would still be
  // true and fail here.
  EXPECT_EQ(b.IsNeedUpgrade(fresh, text(old).c_str(), &needed), 0);
  EXPECT_FALSE(needed);
  b.UnInit(fresh);
  EXPECT_EQ(svnStatus(old / "app.sra").at(0).item, "normal");
}

TEST_F(Operations, DeleteRevertAndLocalProperties) {
  Notes notes;
  EXPECT_EQ(b.Delete(s, text(wc / "app.sra").c_str(), Notes::record, &notes), 0) << utf8(lastError(s));
  EXPECT_EQ(item(wc / "app.sra"), "deleted");
  EXPECT_FALSE(fs::exists(wc / "app.sra"));
  EXPECT_EQ(notes.count((wc / "app.sra").string(), svn_wc_notify_delete), 1);

  writeFile(wc / "w_main.srw", "changed\n");
  Paths paths{wc / "app.sra", wc / "w_main.srw"};
  // One call undoes a deletion and an edit, bringing back the missing file and the original text
  // of the other.
  EXPECT_EQ(b.Revert(s, paths.data(), paths.size(), Notes::record, &notes), 0) << utf8(lastError(s));
  EXPECT_EQ(item(wc / "app.sra"), "normal");
  EXPECT_EQ(readFile(wc / "w_main.srw"), "one\ntwo\n");

  Paths targets{wc};
  // The property is set on the folder alone but read from w_main.srw, so the call has to reach the
  // files below its target.
  EXPECT_EQ(b.SetLocalProp(s, targets.data(), targets.size(), u"zv:kind", u"window", false, true, nullptr, nullptr),
            0) << utf8(lastError(s));
  EXPECT_EQ(run("svn propget zv:kind " + quote(wc / "w_main.srw")), "window\n");
  // An empty value, here with the last flag false, removes the property instead of storing it
  // empty: proplist would still name it otherwise.
  EXPECT_EQ(b.SetLocalProp(s, targets.data(), targets.size(), u"zv:kind", u"", false, false, nullptr, nullptr), 0);
  EXPECT_EQ(run("svn proplist " + quote(wc / "w_main.srw")), "");
}

TEST_F(Operations, MakeDirectoryInTheRepository) {
  // Neither a nor b exists yet, so the missing parent has to be made along with the folder asked
  // for.
  EXPECT_EQ(b.MkDir(s, u16(url + "/a/b").c_str(), u"made\r\nhere"), 0) << utf8(lastError(s));
  EXPECT_EQ(run("svn ls " + url + "/a"), "b/\n");
  EXPECT_NE(run("svn log --xml -l 1 " + url).find("<msg>made\nhere</msg>"), std::string::npos);
}

TEST_F(Operations, FileSuffixSearchInTheRepository) {
  run("svn mkdir -q -m d " + url + "/x.srw " + url + "/sub");
  // Stored in capitals and one level down. It makes "2.srw" match only in a recursive search, and
  // only if case is ignored.
  run("svn import -q -m f " + quote(wc / "app.sra") + " " + url + "/sub/W_MAIN2.SRW");
  struct Case {
    const char16_t* suffix;
    bool recursive;
    bool expected;
  } cases[] = {
    {u".srw", false, true},          // w_main.srw at the top
    {u".SRA", false, true},
    {u".srx", true, false},
    {u"2.srw", false, false},        // only below sub/
    {u"2.srw", true, true},
    {u"x.srw", true, false},         // a folder, not a file
    {u"xw_main.srw", true, false},   // longer than every name
  };
  for (const Case& c : cases) {
    bool exists = !c.expected;
    EXPECT_EQ(b.IsFileSuffixExistByUrl(s, u16(url).c_str(), c.suffix, c.recursive, &exists), 0);
    EXPECT_EQ(exists, c.expected) << utf8(c.suffix) << " recursive " << c.recursive;
  }
  // The address names nothing in the repository, so the call returns Subversion's "not found" code
  // and must leave the caller's flag as it was.
  bool untouched = true;
  EXPECT_EQ(b.IsFileSuffixExistByUrl(s, u16(url + "/nothing").c_str(), u".srw", false, &untouched), 160013);
  EXPECT_TRUE(untouched);
}

}  // namespace
