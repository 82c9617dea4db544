#pragma once
// A throw-away HTTP server on 127.0.0.1 for download tests: Python's http.server serving one
// folder on a port the system picks. "/slow/<file>" sends the file in small pieces, slowly,
// so a test can cancel it midway. The server ends itself after two minutes at most.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tavlin::test {

class LocalHttpServer {
public:
    explicit LocalHttpServer(const std::string& folder) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execlp("python3", "python3", "-c", kScript, folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        if (f && std::fscanf(f, "%d", &port_) != 1) port_ = 0;
        if (f) std::fclose(f);
    }
    ~LocalHttpServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ok() const { return port_ > 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + path; }

private:
    static constexpr const char* kScript = R"PY(
import functools, http.server, os, sys, threading, time
folder = sys.argv[1]
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        if not self.path.startswith('/slow/'):
            return super().do_GET()
        data = open(os.path.join(folder, os.path.basename(self.path)), 'rb').read()
        self.send_response(200)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        try:
            for i in range(0, len(data), 256):
                self.wfile.write(data[i:i + 256])
                self.wfile.flush()
                time.sleep(0.05)
        except OSError:
            pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=folder))
print(server.server_address[1], flush=True)
threading.Timer(120, lambda: os._exit(0)).start()
server.serve_forever()
)PY";
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace tavlin::test
