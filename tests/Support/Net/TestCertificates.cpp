/*
 * Makes a set of throwaway certificates with the openssl command and keeps it for the whole run.
 * The first call of Get() creates a temporary folder and runs the commands there; later calls
 * return the same set, and the folder is removed at program exit.
 */
#include "Support/Net/TestCertificates.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace TestSupport {

namespace {

namespace fs = std::filesystem;

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

TestCertificates Make()
{
    TestCertificates made;
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "tonewell-certs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return made;
    const fs::path folder = pattern;
    made.folder = folder;
    const std::string dir = folder.string();
    {
        // The inner scope closes the stream, so the extensions are on disk before openssl reads
        // them.
        std::ofstream extensions(folder / "server.ext");
        extensions << "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n";
    }
    const std::string key = "-newkey rsa:2048 -nodes";
    // The chain stops at the first command that fails. The last one needs the authority's key and
    // certificate and the server's request from the earlier ones.
    made.made =
        Run("openssl req -x509 " + key + " -days 2 -subj /CN=TonewellTestCA -keyout " + dir + "/ca.key -out " + dir +
            "/ca.pem") &&
        Run("openssl req -x509 " + key + " -days 2 -subj /CN=TonewellOtherCA -keyout " + dir + "/other.key -out " +
            dir + "/other.pem") &&
        Run("openssl req " + key + " -subj /CN=127.0.0.1 -keyout " + dir + "/server.key -out " + dir + "/server.csr") &&
        Run("openssl x509 -req -days 2 -in " + dir + "/server.csr -CA " + dir + "/ca.pem -CAkey " + dir +
            "/ca.key -CAcreateserial -extfile " + dir + "/server.ext -out " + dir + "/server.pem");
    // The paths are filled in even when a command failed, so callers must look at made first.
    made.authority = folder / "ca.pem";
    made.otherAuthority = folder / "other.pem";
    made.serverCertificate = folder / "server.pem";
    made.serverKey = folder / "server.key";
    return made;
}

} // namespace

const TestCertificates& TestCertificates::Get()
{
    // A function-local static is initialised once, even with several threads calling.
    static const struct Holder {
        TestCertificates certificates = Make();
        ~Holder()
        {
            // With an error_code, a removal that fails does not throw out of the destructor.
            std::error_code error;
            if (!certificates.folder.empty())
                fs::remove_all(certificates.folder, error);
        }
    } holder;
    return holder.certificates;
}

} // namespace TestSupport
