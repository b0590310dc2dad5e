#pragma once
// The application's icon: a sheet of paper under water with a kelp frond
// rising past it (the same drawing as dist/linux/org.kelp.Kelp.svg), drawn
// with QPainter so that the window needs no image plug-in.

#include <QIcon>

namespace kelp {

QIcon AppIcon();

}  // namespace kelp
