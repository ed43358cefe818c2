#include "engine/files/replace_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kalvino {

namespace {

std::string failure(const std::filesystem::path& file, int error) {
    return "cannot write " + file.string() + ": " + std::strerror(error);
}

// The permissions a newly made file gets from the user's umask (read once: umask() can only
// be read by setting it).
mode_t newFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }
    // A block larger than the buffer (a batch run's results) goes straight to the file.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n < epptr() - pptr())
            return std::streambuf::xsputn(s, n);
        if (!drain() || !writeAll(s, static_cast<std::size_t>(n)))
            return 0;
        return n;
    }

private:
    bool writeAll(const char* at, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd_, at, size);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error_ = errno;
                return false;
            }
            at += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool drain() {
        if (!writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase())))
            return false;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }
    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

} // namespace

void checkWritableName(const std::filesystem::path& target) {
    struct stat status;
    if (::lstat(target.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return;
        throw FileError(failure(target, errno));
    }
    if (S_ISLNK(status.st_mode))
        throw FileError("cannot write " + target.string() +
                        ": it is a symbolic link, which is never written through");
    if (!S_ISREG(status.st_mode))
        throw FileError("cannot write " + target.string() + ": it is not a regular file");
}

struct ReplacingFile::Impl {
    std::filesystem::path target;
    // The written file's name beside the target while it has one; none while it is being
    // written where the file system can hold a file without a name, so that a run killed
    // half-way leaves nothing behind.
    std::string temporary;
    int fd = -1;
    std::unique_ptr<DescriptorBuffer> buffer;
    std::unique_ptr<std::ostream> stream;
    bool committed = false;

    // Gives the written file the name, which must be free; false when it is taken.
    bool linkAs(const std::string& name) const {
        const int linked = temporary.empty()
                               ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd)).c_str(), AT_FDCWD,
                                          name.c_str(), AT_SYMLINK_FOLLOW)
                               : ::link(temporary.c_str(), name.c_str());
        if (linked == 0)
            return true;
        if (errno == EEXIST)
            return false;
        throw FileError(failure(target, errno));
    }

    // Closes the written file, which has a name by now; the name goes again when closing fails.
    void close(const std::string& name) {
        const int written = fd;
        fd = -1;
        if (::close(written) != 0) {
            const int error = errno;
            ::unlink(name.c_str());
            throw FileError(failure(target, error));
        }
    }
};

namespace {

// A hidden name beside the target, built by appending (g++ 12 warns falsely on "." + name),
// ending in `suffix`.
std::string hiddenName(const std::filesystem::path& target, const std::string& suffix) {
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::string hidden(1, '.');
    hidden += target.filename().string();
    hidden += '.';
    hidden += suffix;
    return (dir / hidden).string();
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target) : impl_(std::make_unique<Impl>()) {
    checkWritableName(target);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::string name;
    int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode());
    if (fd < 0) {
        // A file system without nameless files: a hidden name beside the target.
        name = hiddenName(target, "XXXXXX");
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            throw FileError(failure(target, errno));
        ::fchmod(fd, newFileMode());
    }
    impl_->target = std::move(target);
    impl_->temporary = std::move(name);
    impl_->fd = fd;
    impl_->buffer = std::make_unique<DescriptorBuffer>(fd);
    impl_->stream = std::make_unique<std::ostream>(impl_->buffer.get());
}

ReplacingFile::~ReplacingFile() {
    if (impl_->fd >= 0)
        ::close(impl_->fd);
    if (!impl_->committed && !impl_->temporary.empty())
        ::unlink(impl_->temporary.c_str());
}

std::ostream& ReplacingFile::stream() {
    return *impl_->stream;
}

void ReplacingFile::finish() {
    impl_->stream->flush();
    if (!*impl_->stream)
        throw FileError(failure(impl_->target, impl_->buffer->error() ? impl_->buffer->error() : EIO));
}

bool ReplacingFile::commitAsNew() {
    finish();
    // A link never follows nor replaces what stands under the name, a symbolic link included.
    if (!impl_->linkAs(impl_->target.string()))
        return false;
    impl_->close(impl_->target.string());
    return true; // a temporary name is removed with this object; the file stays under its own
}

void ReplacingFile::commit() {
    finish();
    if (impl_->temporary.empty()) {
        // rename() wants a name to move: the nameless file gets a free hidden one only now.
        std::random_device random;
        for (int tries = 0; impl_->temporary.empty(); ++tries) {
            const std::string name = hiddenName(impl_->target, std::to_string(random()));
            if (impl_->linkAs(name))
                impl_->temporary = name;
            else if (tries == 100)
                throw FileError(failure(impl_->target, EEXIST));
        }
    }
    impl_->close(impl_->temporary);
    // Looked at again at the last moment: rename() replaces a link itself, but a link that
    // appeared meanwhile still means someone expects the write to go elsewhere.
    checkWritableName(impl_->target);
    if (::rename(impl_->temporary.c_str(), impl_->target.c_str()) != 0)
        throw FileError(failure(impl_->target, errno));
    impl_->committed = true;
}

bool createNewFile(const std::filesystem::path& target, std::string_view bytes) {
    ReplacingFile file(target);
    file.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.commitAsNew();
}

void replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    ReplacingFile file(target);
    file.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.commit();
}

} // namespace kalvino
