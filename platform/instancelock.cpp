#include "instancelock.h"

#include <QDir>
#include <QStandardPaths>

namespace qx {

InstanceLock::InstanceLock(const QString& programName) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    fileName_ = QDir(dir).filePath(programName + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(fileName_);
    // A lock left by a dead process is taken over; a live one never goes stale.
    lock_->setStaleLockTime(0);
}

bool InstanceLock::tryLock() {
    return lock_->tryLock(0);
}

bool InstanceLock::isLocked() const {
    return lock_->isLocked();
}

} // namespace qx
