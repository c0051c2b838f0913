// Turns one image of the icon into the raw pixels the program's window icon
// is made of at start: premultiplied ARGB, 32 bits a pixel, row by row, no
// header. The size is in the file's name.
//
//   raw_icon IN.png OUT.argb32
#include <cstdio>

#include <QFile>
#include <QImage>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: raw_icon IN.png OUT.argb32\n");
        return 2;
    }
    QImage Image;
    if (!Image.load(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "raw_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    Image = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile Out(QString::fromLocal8Bit(argv[2]));
    if (!Out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "raw_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    for (int Y = 0; Y < Image.height(); ++Y)
        Out.write(reinterpret_cast<const char*>(Image.constScanLine(Y)), qsizetype{Image.width()} * 4);
    return Out.error() == QFileDevice::NoError ? 0 : 1;
}
