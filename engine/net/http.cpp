/*
 * Runs one GET on its own thread and publishes the outcome through atomics. Send starts the
 * worker, which lives in Run: it opens the target file if there is one, sets up a curl handle and
 * performs one transfer per hop. During a transfer curl calls back into Transfer on that same
 * thread to store the body, remember the redirect address and notice an abort. Run then settles on
 * one error text, closes the file and calls Finish, whose store to done_ hands error_,
 * responseCode_ and body_ to the main thread.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/sha256.h"

namespace engine {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kStallSeconds = 30;   // this long below one byte per second fails the request
constexpr long kMaxRedirects = 5;

std::once_flag curlStarted;

}  // namespace

// State of one transfer, owned by the worker.
struct HttpRequest::Transfer {
    explicit Transfer(HttpRequest& r) : request(r) {}

    HttpRequest& request;
    CURL* curl = nullptr;
    std::unique_ptr<Files::AtomicWriter> file;
    std::unique_ptr<Sha256> digest;  // of the body written to the file, when one is expected
    std::string writeError;
    bool tooLarge = false;

    // Returning 0 for a non-empty chunk makes curl fail the transfer; the reason is left in
    // abort_, tooLarge or writeError for Run to turn into an error text.
    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        HttpRequest& r = t.request;
        const size_t n = size * count;
        if (r.abort_.load(std::memory_order_relaxed)) return 0;
        // The body of a redirect is not the body asked for.
        long status = 0;
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
        // Claiming all n bytes lets the transfer run on, while nothing is stored or counted
        // towards the limit.
        if (status >= 300 && status < 400) return n;
        const std::uint64_t next = r.received_.load(std::memory_order_relaxed) + n;
        // Tested before storing: with maxBytes_ 100 and 90 received, a chunk of 10 is taken and
        // one of 11 is refused whole.
        if (next > r.maxBytes_) {
            t.tooLarge = true;
            return 0;
        }
        // The body of a status of 400 or more lands here too. In memory it stays readable through
        // data(); in a file it is dropped, because Run passes CloseFile an error.
        if (t.file) {
            if (!t.file->Write(data, n)) {
                t.writeError = t.file->error();
                return 0;
            }
            if (t.digest) t.digest->Update({reinterpret_cast<const std::uint8_t*>(data), n});
        } else {
            r.body_.insert(r.body_.end(), data, data + n);
        }
        r.received_.store(next, std::memory_order_relaxed);
        return n;
    }

    // Keeps the Location of the latest response as sent: curl's own form of it is normalised
    // ("http://2130706433" becomes "http://127.0.0.1"), and the check must see what was sent.
    std::string location;
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        // A status line opens a new response, so the address from an earlier hop must not carry
        // over.
        if (line.starts_with("HTTP/")) t.location.clear();
        constexpr std::string_view kName = "location:";
        // Header names ignore case, and the line ending is part of data: "Location: /a\r\n" is
        // kept as "/a".
        if (line.size() > kName.size()) {
            bool named = true;
            for (size_t i = 0; i < kName.size() && named; ++i)
                named = std::tolower(static_cast<unsigned char>(line[i])) == kName[i];
            if (named) {
                line.remove_prefix(kName.size());
                while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
                while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
                t.location.assign(line);
            }
        }
        return n;
    }

    // curl calls this while waiting too, so an abort is noticed even when no bytes arrive. A total
    // of 0 means the size is not known, and total_ then keeps the -1 set by Run.
    static int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto& r = static_cast<Transfer*>(user)->request;
        if (total > 0) r.total_.store(total, std::memory_order_relaxed);
        return r.abort_.load(std::memory_order_relaxed) ? 1 : 0;  // non-zero ends the transfer
    }

    // Flushes the temporary file to disk and renames it over the target; on any failure
    // (or an error before) the temporary file is removed and the target stays as it was.
    void CloseFile(std::string& error) {
        if (!file) return;
        // Compared before Commit, so a body with the wrong digest never replaces the target.
        if (error.empty() && digest && !EqualsHex(digest->Final(), request.expectedSha256_)) error = "SHA-256 mismatch";
        if (error.empty() && !file->Commit()) error = file->error();
        file.reset();
    }

    // Accepts digits of either case: the byte 0x3F matches "3f" and "3F". The length test also
    // keeps the indexing below within hex.
    static bool EqualsHex(const std::array<std::uint8_t, 32>& bytes, std::string_view hex) {
        static constexpr char kHex[] = "0123456789abcdef";
        if (hex.size() != 2 * bytes.size()) return false;
        for (size_t i = 0; i < bytes.size(); ++i) {
            char hi = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[2 * i])));
            char lo = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[2 * i + 1])));
            if (hi != kHex[bytes[i] >> 4] || lo != kHex[bytes[i] & 15]) return false;
        }
        return true;
    }
};

// Must wait: the worker uses this object's fields until Run returns, and destroying a joinable
// std::thread ends the program.
HttpRequest::~HttpRequest() {
    abort_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

void HttpRequest::Send(std::string url) {
    if (sent_ || isDone()) {
        Log::Error("HttpRequest.Send: this request was already sent or aborted (" + url_ + ")");
        return;
    }
    sent_ = true;
    url_ = std::move(url);
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started last, since the worker reads url_ and the settings without a lock and relies on them
    // being written before the thread exists.
    worker_ = std::thread([this] { Run(); });
}

void HttpRequest::Abort() {
    if (isDone()) return;
    abort_.store(true, std::memory_order_relaxed);
    if (!worker_.joinable()) Finish("Request aborted", 0);  // never sent: nothing to stop
}

void HttpRequest::Finish(std::string error, long responseCode) {
    error_ = std::move(error);
    responseCode_ = responseCode;
    // Must stay the last store: its release pairs with the acquire in isDone, so a reader that
    // sees true also sees the results.
    done_.store(true, std::memory_order_release);
}

// Until done, callers get an empty static rather than a reference to a string the worker may be
// writing; data() does the same for the body.
const std::string& HttpRequest::error() const {
    static const std::string none;
    return isDone() ? error_ : none;
}

long HttpRequest::responseCode() const { return isDone() ? responseCode_ : 0; }

const std::vector<std::uint8_t>& HttpRequest::data() const {
    static const std::vector<std::uint8_t> none;
    return isDone() ? body_ : none;
}

std::string HttpRequest::text() const {
    const auto& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

// With 50 of 200 bytes received this gives 0.25. A failed request keeps the share it reached, and
// the test on total also prevents a division by zero.
float HttpRequest::downloadProgress() const {
    if (isDone() && error_.empty()) return 1;
    std::int64_t total = totalBytes();
    if (total <= 0) return 0;
    double part = static_cast<double>(downloadedBytes()) / static_cast<double>(total);
    return static_cast<float>(part > 1 ? 1 : part);
}

// Each way out must call Finish, or isDone would stay false for good. The Transfer on this stack
// outlives the curl handle that points to it.
void HttpRequest::Run() {
    Transfer t(*this);
    if (!downloadFile_.empty()) {
        t.file = std::make_unique<Files::AtomicWriter>(downloadFile_, "part");
        if (!t.file->ok()) {
            Finish(t.file->error(), 0);
            return;
        }
        if (!expectedSha256_.empty()) t.digest = std::make_unique<Sha256>();
    }
    // The check runs on the worker thread, so the function must not rely on being on the main
    // thread.
    if (urlCheck_ && !urlCheck_(url_)) {
        std::string error = "The address is not allowed: " + url_;
        t.CloseFile(error);
        Finish(error, 0);
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::string error = "Cannot start an HTTP transfer";
        t.CloseFile(error);
        Finish(error, 0);
        return;
    }
    t.curl = curl;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by libcurl, so that each address is checked first.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // These two work as a pair. No limit is set on the whole transfer, so a long download may go
    // on as long as bytes keep coming.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tavlin");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // Progress calls are off by default; without this OnProgress would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    std::string at = url_, refused;
    CURLcode code = CURLE_OK;
    long status = 0;
    for (long hop = 0;; ++hop) {
        curl_easy_setopt(curl, CURLOPT_URL, at.c_str());
        // Forgets the size announced by the previous hop, which belonged to a redirect's body.
        total_.store(-1, std::memory_order_relaxed);
        code = curl_easy_perform(curl);
        status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* next = nullptr;
        if (code != CURLE_OK || status < 300 || status >= 400 ||
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next)
            break;
        // Copied because the string belongs to the curl handle and does not survive the next
        // transfer.
        std::string target = next;
        // Without a check of the caller's own, https may be reached from anywhere but http only
        // from an address that is not https itself. It reads at by reference, so the comparison is
        // with the current hop.
        auto allowed = [&](const std::string& to) {
            if (urlCheck_) return urlCheck_(to);
            return to.rfind("https:", 0) == 0 || (at.rfind("https:", 0) != 0 && to.rfind("http:", 0) == 0);
        };
        // Both forms: the address as sent (when it names a host) and as curl would go to it.
        const bool named = t.location.find("://") != std::string::npos;
        if (!allowed(target) || (named && !allowed(t.location))) {
            refused = "Redirected to an address that is not allowed: " + (named ? t.location : target);
            break;
        }
        // Hop 0 is the first request, so redirects at hops 0 to 4 are followed and one at hop 5 is
        // refused.
        if (hop == kMaxRedirects) {
            refused = "More than " + std::to_string(kMaxRedirects) + " redirects";
            break;
        }
        at = std::move(target);
    }
    curl_easy_cleanup(curl);

    std::string error;
    // A 304, for example, ends here as an error; OnWrite dropped its body, so it could not pass as
    // a result.
    if (code == CURLE_OK && refused.empty() && status >= 300 && status < 400)
        refused = "HTTP " + std::to_string(status) + " redirect without an address";
    // The order matters: an abort, an oversized body and a failed write all reach curl as a failed
    // transfer, so the specific causes are tested before the code.
    if (!refused.empty())
        error = refused;
    else if (abort_.load(std::memory_order_relaxed))
        error = "Request aborted";
    else if (t.tooLarge)
        error = "Response larger than " + std::to_string(maxBytes_) + " bytes";
    else if (!t.writeError.empty())
        error = t.writeError;
    else if (code != CURLE_OK)
        error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    else if (status >= 400)
        error = "HTTP error " + std::to_string(status);
    // Closed before Finish, so the file is in place when isDone turns true, and a failed commit
    // still becomes the request's error.
    t.CloseFile(error);
    Finish(std::move(error), status);
}

}  // namespace engine
