#pragma once

#include "hostinit.h"

#include <QString>
#include <cstdio>

// An installation without demonstration data in `root`, as each benchmark starts from; says
// on stderr why it could not be made.
inline bool instalacionVacia(const QString& root,
                             int workgroupIterations = qxhost::InitOptions().workgroupIterations) {
    qxhost::InitOptions options;
    options.root = root;
    options.workgroupIterations = workgroupIterations;
    options.demoData = false;
    QString error;
    if (qxhost::initInstallation(options, &error))
        return true;
    std::fprintf(stderr, "installation: %s\n", qPrintable(error));
    return false;
}
