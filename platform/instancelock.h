#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace qx {

// One running instance per program: a lock file in the user's runtime folder, released
// when the process ends (also when it dies).
class InstanceLock {
public:
    explicit InstanceLock(const QString& programName);
    bool tryLock();
    bool isLocked() const;
    QString fileName() const { return fileName_; }

private:
    QString fileName_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace qx
