/*
 * Plays the service's side of login, profile and track upload over real HTTP, so that a test can
 * compare what was sent with what it expected. The constructor registers the routes and then
 * starts the server; a test looks at started first and hands service() and Loopback() to the
 * manager it examines. Handlers run on the server's threads, so they take the mutex for the values
 * they share with the test, while the counters and the slow switch are atomic.
 */
#pragma once
// A loopback mock of the upload service: the token endpoint (the password "right" is the
// one it takes), "/me" and "tracks", each answering what the test sets and noting what it
// saw.

#include "Application/Sources/Sharing/SoundCloudService.h"

#include "Support/Net/LoopbackHttpServer.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

inline constexpr const char* kClientId = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kClientSecret = "fedcba9876543210fedcba9876543210";
inline constexpr const char* kToken = "tok-7f3a";

struct SoundCloudMock {
    std::mutex mutex;
    httplib::Params tokenFields;
    std::string meAuthorization, meBody = R"({"username":"Player","id":5})";
    int tracksStatus = 201;
    std::string tracksBody = R"({"id":123,"title":"x"})";
    std::string title, sharing, asset, assetName, tracksAuthorization;
    // An upload counts as arrived before its body is read, and as closed early when the body
    // breaks off.
    std::atomic<int> tracksArrived{0}, tracksClosedEarly{0};
    std::atomic<bool> slowTracks{false};
    // Declared below the values its handlers use, so it is destroyed before them.
    LoopbackHttpServer server;
    bool started = false;

    SoundCloudMock()
    {
        using namespace std::chrono_literals;
        auto& routes = server.routes();
        routes.Post("/oauth2/token", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            tokenFields = request.params;
            if (request.get_param_value("password") == "right")
                response.set_content(std::string(R"({"access_token":")") + kToken + R"(","scope":"*"})",
                                     "application/json");
            else
                response.status = 401;
        });
        routes.Get("/me", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // The token is noted, not checked: a wrong one still gets an answer, and the test has
            // to compare the header itself.
            meAuthorization = request.get_header_value("Authorization");
            response.set_content(meBody, "application/json");
        });
        // With a content reader the handler runs while the body is still coming in, which is what
        // lets a test slow an upload down and see it cut off.
        routes.Post("/tracks", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
            ++tracksArrived;
            std::map<std::string, std::string> values;
            std::string current;
            const bool whole = reader(
                [&](const httplib::MultipartFormData& part) {
                    // The reader announces a part and then delivers its data, so the name is kept
                    // to tell which value the next pieces belong to.
                    current = part.name;
                    if (part.name == "track[asset_data]") {
                        std::lock_guard lock(mutex);
                        assetName = part.filename;
                    }
                    return true;
                },
                [&](const char* data, size_t size) {
                    // Slept without holding the mutex, so a slow upload does not block the test or
                    // another request.
                    if (slowTracks)
                        std::this_thread::sleep_for(300us);
                    values[current].append(data, size);
                    return true;
                });
            // Returns before the fields are copied, so a broken upload does not overwrite the
            // title or the data of a complete one.
            if (!whole) {
                ++tracksClosedEarly;
                return;
            }
            std::lock_guard lock(mutex);
            title = values["track[title]"];
            sharing = values["track[sharing]"];
            asset = values["track[asset_data]"];
            tracksAuthorization = request.get_header_value("Authorization");
            response.status = tracksStatus;
            response.set_content(tracksBody, "application/json");
        });
        started = server.start();
    }
    SoundCloudService service() const
    {
        return {kClientId, kClientSecret, "", server.url(""), server.url("/oauth2/token")};
    }
    static Platform::NetSettings Loopback()
    {
        Platform::NetSettings settings;
        // Plain HTTP is allowed for the loopback address, where the mock listens without TLS.
        settings.httpPlainHosts = {"127.0.0.1"};
        return settings;
    }
};

} // namespace TestSupport
