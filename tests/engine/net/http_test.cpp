/*
 * Exercises HttpRequest against a LoopbackServer, so real sockets are used without an outside
 * network. A test sets options such as a target file, byte limit, digest or URL check, calls Send,
 * polls until the request is done and then reads body, status and error. The transfer runs on a
 * worker, so results are read after WaitDone, except where progress itself is tested. Download
 * tests also list the folder, to show that a failed transfer keeps the old file and leaves no
 * temporary one.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/sha256.h"
#include "engine/net/network.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/net/loopback_server.h"

namespace engine {
namespace {

using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Polls the way a frame loop would; gives up after a generous while so a fault fails the
// test instead of hanging it.
bool WaitUntil(const std::function<bool()>& condition) {
    // steady_clock is unaffected by changes to the system time, so the limit of 20 seconds holds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Returns false on a timeout. Callers wrap it in ASSERT_TRUE, so that they do not go on to read a
// request that is still running.
bool WaitDone(const HttpRequest& r) {
    return WaitUntil([&] { return r.isDone(); });
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// directory_iterator gives no fixed order, so callers compare the whole list only when a single
// name is expected.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

class HttpTest : public ::testing::Test {
protected:
    // Built afresh for each test. A request local to the test body is destroyed before this
    // member, so its worker is gone before the server shuts down.
    LoopbackServer server;
};

TEST_F(HttpTest, GetsABody) {
    HttpRequest r;
    EXPECT_FALSE(r.isDone());
    r.Send(server.Url("/file"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_FALSE(r.isError()) << r.error();
    EXPECT_EQ(r.responseCode(), 200);
    EXPECT_EQ(r.text(), LoopbackServer::FileBody());
    EXPECT_EQ(r.downloadedBytes(), LoopbackServer::FileBody().size());
    EXPECT_EQ(r.totalBytes(), static_cast<int64_t>(LoopbackServer::FileBody().size()));
    EXPECT_EQ(r.downloadProgress(), 1);
}

TEST_F(HttpTest, StatusOf400OrMoreIsAnError) {
    HttpRequest r;
    r.Send(server.Url("/missing"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r.isError());
    EXPECT_EQ(r.responseCode(), 404);
    EXPECT_NE(r.error().find("404"), std::string::npos);
    // The body of an error answer stays readable, so a caller can still show what the server said.
    EXPECT_EQ(r.text(), "not here");
}

TEST_F(HttpTest, BrokenConnectionIsAnError) {
    HttpRequest r;
    r.Send(server.Url("/broken"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r.isError());
    EXPECT_FALSE(r.error().empty());
    // The server announces 1000 bytes and sends 10, so progress must not claim completion although
    // the connection has ended.
    EXPECT_LT(r.downloadProgress(), 1);
}

TEST_F(HttpTest, SlowTransferShowsProgressAndCanBeAborted) {
    HttpRequest r;
    r.Send(server.Url("/slow"));
    // Waiting for the last byte the server sends before it stalls gives the checks below a steady
    // state to look at.
    ASSERT_TRUE(WaitUntil([&] { return r.downloadedBytes() >= LoopbackServer::kSlowSent; }));
    EXPECT_FALSE(r.isDone());
    EXPECT_FALSE(r.isError());
    EXPECT_TRUE(r.data().empty());  // nothing is handed out before the worker is done
    EXPECT_EQ(r.totalBytes(), static_cast<int64_t>(LoopbackServer::kSlowSize));
    EXPECT_GT(r.downloadProgress(), 0);
    // 1000 of 1,000,000 bytes is 0.001.
    EXPECT_LT(r.downloadProgress(), 0.01f);
    r.Abort();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r.isError());
    EXPECT_EQ(r.error(), "Request aborted");
}

TEST_F(HttpTest, DestroyingARunningRequestStopsIt) {
    // Held by pointer so that the test chooses the moment of destruction, in the middle of the
    // transfer.
    auto r = std::make_unique<HttpRequest>();
    r->Send(server.Url("/slow"));
    ASSERT_TRUE(WaitUntil([&] { return r->downloadedBytes() > 0; }));
    r.reset();  // must return: the worker is aborted and joined
}

TEST_F(HttpTest, AbortBeforeSendFinishesAtOnce) {
    HttpRequest r;
    r.Abort();
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.error(), "Request aborted");
    // An aborted request counts as used: Send must report it in the log and not start a transfer.
    LogCapture log;
    r.Send(server.Url("/file"));
    EXPECT_TRUE(log.Contains(LogType::Error, "already sent"));
}

TEST_F(HttpTest, DownloadReplacesTheFileOnlyWhenComplete) {
    TempFolder folder;
    const std::string target = folder / "bundlesData.dat";
    // The temporary stream closes at the end of this statement, so "old" is on disk before any
    // request starts.
    std::ofstream(target) << "old";

    // One failure arrives as a status with a complete body, the other in the middle of the body;
    // neither may replace the target.
    for (const char* failing : {"/missing", "/broken"}) {
        HttpRequest r;
        r.SetDownloadFile(target);
        r.Send(server.Url(failing));
        ASSERT_TRUE(WaitDone(r));
        EXPECT_TRUE(r.isError()) << failing;
        EXPECT_EQ(ReadFile(target), "old") << failing;
        EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"bundlesData.dat"}) << "temporary file left";
    }

    HttpRequest r;
    r.SetDownloadFile(target);
    r.Send(server.Url("/file"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_FALSE(r.isError()) << r.error();
    EXPECT_EQ(ReadFile(target), LoopbackServer::FileBody());
    // With a target file set, the body goes to disk and is not kept in memory as well.
    EXPECT_TRUE(r.data().empty());
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"bundlesData.dat"});
}

TEST_F(HttpTest, AbortedDownloadLeavesTheOldFile) {
    TempFolder folder;
    const std::string target = folder / "bundle";
    std::ofstream(target) << "old";
    HttpRequest r;
    r.SetDownloadFile(target);
    r.Send(server.Url("/slow"));
    // Waits until body bytes have arrived, so the abort hits a download that is under way and not
    // one that has yet to begin.
    ASSERT_TRUE(WaitUntil([&] { return r.downloadedBytes() > 0; }));
    r.Abort();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"bundle"});
}

TEST_F(HttpTest, AFileThatCannotBeWrittenIsAnError) {
    HttpRequest r;
    // The parent folder does not exist, so the file cannot be created and the request has to fail
    // although the server answers with 200.
    r.SetDownloadFile("/nonexistent-folder-for-tavlin/x.bundle");
    r.Send(server.Url("/file"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r.isError());
    EXPECT_NE(r.error().find("Cannot write"), std::string::npos) << r.error();
}

TEST_F(HttpTest, ABodyOverTheLimitIsAnError) {
    HttpRequest r;
    // The body has 20000 bytes, well over this limit.
    r.SetMaxBytes(100);
    r.Send(server.Url("/file"));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r.isError());
    EXPECT_NE(r.error().find("larger than 100"), std::string::npos) << r.error();
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreSpoken) {
    HttpRequest r;
    r.Send("file:///etc/hostname");
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r.isError());
    // The path may well exist on the machine, so an empty body shows that nothing was read from
    // it.
    EXPECT_TRUE(r.data().empty());
}

// What a caller's allow list may look like: plain HTTP to 127.0.0.1 written out, nothing else.
bool OnlyLoopbackWrittenOut(std::string_view url) { return url.starts_with("http://127.0.0.1:"); }

TEST_F(HttpTest, EveryRedirectIsCheckedBeforeItIsFollowed) {
    // The server picks its port at run time, so the addresses below have to be put together here.
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string target;
        HttpRequest::UrlCheck check;
        bool followed;
    };
    const Case cases[] = {
        {server.Url("/file"), &OnlyLoopbackWrittenOut, true},
        {server.Url("/file"), nullptr, true},
        {"http://2130706433:" + port + "/file", &OnlyLoopbackWrittenOut, false},
        {"http://[::ffff:127.0.0.1]:" + port + "/file", &OnlyLoopbackWrittenOut, false},
        {server.Url("/redirect?") + server.Url("/redirect?http://2130706433:" + port + "/file"), &OnlyLoopbackWrittenOut, false},
        {"file:///etc/hostname", nullptr, false},
    };
    for (const Case& c : cases) {
        HttpRequest r;
        r.SetUrlCheck(c.check);
        r.Send(server.Url("/redirect?") + c.target);
        ASSERT_TRUE(WaitDone(r)) << c.target;
        EXPECT_EQ(r.isError(), !c.followed) << c.target << ": " << r.error();
        EXPECT_EQ(r.text(), c.followed ? LoopbackServer::FileBody() : "") << c.target;  // never the redirect's body
        if (!c.followed) {
            EXPECT_NE(r.error().find("not allowed"), std::string::npos) << r.error();
        }
    }
    // The check covers the address given to Send too: localhost leads to the same server, but the
    // text does not match.
    HttpRequest first;
    first.SetUrlCheck(&OnlyLoopbackWrittenOut);
    first.Send("http://localhost:" + port + "/file");
    ASSERT_TRUE(WaitDone(first));
    EXPECT_EQ(first.error(), "The address is not allowed: http://localhost:" + port + "/file");
}

// The body goes to the file as it comes and is hashed on the way: the file is kept only with the
// digest asked for.
TEST_F(HttpTest, ADownloadIsKeptOnlyWithTheExpectedDigest) {
    TempFolder dir;
    const std::string path = dir / "x.bundle";
    const std::string right = Sha256::Hex(LoopbackServer::FileBody());
    // The wrong digest goes first, while no file exists, so the existence check shows that a
    // mismatch creates nothing.
    for (const std::string& digest : {std::string(64, '0'), right}) {
        HttpRequest r;
        r.SetDownloadFile(path);
        r.SetExpectedSha256(digest);
        r.Send(server.Url("/file"));
        ASSERT_TRUE(WaitDone(r));
        const bool good = digest == right;
        EXPECT_EQ(r.error(), good ? "" : "SHA-256 mismatch");
        EXPECT_EQ(std::filesystem::exists(path), good);
        EXPECT_EQ(FilesIn(dir.path()).size(), good ? 1u : 0u) << "no temporary file is left";
        EXPECT_TRUE(r.data().empty());
    }
    EXPECT_EQ(ReadFile(path), LoopbackServer::FileBody());
}

TEST(HttpNoServerTest, RefusedConnectionIsAnError) {
    int port = 0;
    {
        // The inner scope destroys the server and closes its listener, leaving a port number on
        // which a connection is refused.
        LoopbackServer gone;  // a port that was free a moment ago and has no listener now
        port = gone.port();
    }
    HttpRequest r;
    r.Send("http://127.0.0.1:" + std::to_string(port) + "/file");
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r.isError());
    // No answer arrived, so there is no status to report.
    EXPECT_EQ(r.responseCode(), 0);
}

TEST(NetworkTest, ReachabilityIsASettingDefaultingToLocalNetwork) {
    EXPECT_EQ(Network::reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Network::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Network::reachability(), NetworkReachability::NotReachable);
    // The setting is global, so the default is put back for the tests that follow.
    Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace engine
