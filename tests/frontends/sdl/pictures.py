"""Pictures for the window test: the screen as the scripted run draws it (PNG), the window as the
X server has it (xwd), and where the screen's pixels lie in the window's 4:3 picture.

The window scales by nearest neighbour: window pixel (X, Y) of the picture rectangle (w x h)
shows screen pixel (X * width // w, Y * height // h), exactly; the bars around it are black."""

import struct
import subprocess
import zlib

TEXT_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
            (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
            (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
            (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
GRAPHICS_RGB = {1: TEXT_RGB[11], 2: TEXT_RGB[13], 3: TEXT_RGB[15]}  # cyan, magenta, white
BLACK = TEXT_RGB[0]

TOLERANCE = 0  # per channel: the window shows the screen's colours exactly


class Failed(Exception):
    pass


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb  # rgb: 3 bytes per pixel

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def write_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.width, self.height) + bytes(self.rgb))


def read_png(path):
    """An 8-bit RGB PNG file without interlace, as the program writes them (or RGBA, as a browser
    writes them: the alpha is dropped)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failed(f"{path} is not a PNG file")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise Failed(f"{path}: not 8-bit RGB without interlace")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    stride = width * channels
    out, previous = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else upper_left)) & 255
        out += line if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3)
        previous = line
    return Picture(width, height, bytes(out))


class WindowPicture:
    """An xwd picture of a window, its pixels decoded when asked for."""

    def __init__(self, width, height, pixels, bytes_per_line, byte_order, masks):
        self.width, self.height = width, height
        self.pixels, self.bytes_per_line, self.byte_order = pixels, bytes_per_line, byte_order
        self.masks = [(m, (m & -m).bit_length() - 1) for m in masks]

    def at(self, x, y):
        i = y * self.bytes_per_line + x * 4
        value = int.from_bytes(self.pixels[i:i + 4], self.byte_order)
        return tuple((value & m) >> shift for m, shift in self.masks)

    def encode(self, rgb):
        """The 4 bytes of a pixel of this colour, the unused bits 0."""
        value = sum(c << shift for c, (_, shift) in zip(rgb, self.masks))
        return value.to_bytes(4, self.byte_order)

    def row_bytes(self, y, x0, x1):
        start = y * self.bytes_per_line
        return self.pixels[start + x0 * 4:start + x1 * 4]

    def write_ppm(self, path):
        rgb = bytearray()
        for y in range(self.height):
            for x in range(self.width):
                rgb += bytes(self.at(x, y))
        Picture(self.width, self.height, bytes(rgb)).write_ppm(path)


def grab_window(window):
    """The window's pixels as the X server has them, or None while it cannot be read."""
    try:
        data = subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True,
                              timeout=60, check=True).stdout
    except (subprocess.SubprocessError, OSError):
        return None
    if len(data) < 100:
        return None
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks, colours = header[14:17], header[19]
    if bits_per_pixel != 32:
        raise Failed(f"xwd gave {bits_per_pixel} bits per pixel; run Xvfb with depth 24")
    return WindowPicture(width, height, data[header_size + colours * 12:], bytes_per_line,
                         "little" if byte_order == 0 else "big", masks)


def picture_rect(width, height):
    """The 4:3 rectangle the screen fills in a window of this size, centred."""
    if width * 3 > height * 4:
        w, h = height * 4 // 3, height
    else:
        w, h = width, width * 3 // 4
    return (width - w) // 2, (height - h) // 2, w, h


def first_showing(at, out, size):
    """The first of the out window pixels that shows screen pixel at of size."""
    return -(-at * out // size)


def middle_showing(at, out, size):
    """The middle one of the window pixels that show screen pixel at (the first if none does)."""
    first, end = first_showing(at, out, size), first_showing(at + 1, out, size)
    return (first + end - 1) // 2 if end > first else first


def window_pixel(shot, screen_width, screen_height, x, y):
    """The window pixel in the middle of those that show screen pixel (x, y)."""
    left, top, w, h = picture_rect(shot.width, shot.height)
    return shot.at(left + middle_showing(x, w, screen_width),
                   top + middle_showing(y, h, screen_height))


def close(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def mismatches(shot, expected, ignore=(), limit=10):
    """Window pixels that differ from the expected picture scaled as the window scales it, as
    (x, y, expected, window) in screen pixels, except in the ignored screen rectangles
    (x0, y0, x1, y1), ends excluded. The bars around the picture must be black."""
    left, top, w, h = picture_rect(shot.width, shot.height)
    columns = [x * expected.width // w for x in range(w)]
    black = shot.encode(BLACK)
    found, rows = [], {}
    for y in range(shot.height):
        if y < top or y >= top + h:
            if shot.row_bytes(y, 0, shot.width) != black * shot.width:
                return [("bar", y, BLACK, "not black")]
            continue
        if (shot.row_bytes(y, 0, left) != black * left or
                shot.row_bytes(y, left + w, shot.width) != black * (shot.width - left - w)):
            return [("bar", y, BLACK, "not black")]
        sy = (y - top) * expected.height // h
        if sy not in rows:
            pixels = [shot.encode(expected.at(x, sy)) for x in range(expected.width)]
            rows[sy] = b"".join(pixels[c] for c in columns)
        if shot.row_bytes(y, left, left + w) == rows[sy]:
            continue
        for x in range(w):
            sx = columns[x]
            if any(x0 <= sx < x1 and y0 <= sy < y1 for x0, y0, x1, y1 in ignore):
                continue
            want, got = expected.at(sx, sy), shot.at(left + x, y)
            if got != want:
                found.append((sx, sy, want, got))
                if len(found) >= limit:
                    return found
                break  # one a window row is enough
    return found


def layout_check(expected, colour):
    """For windows too small to show every pixel sharply: the pixels of one colour must cover the
    part of the window where the 4:3 picture puts them (within 2 window pixels)."""
    spots = [(x, y) for y in range(expected.height) for x in range(expected.width)
             if expected.at(x, y) == colour]
    if not spots:
        raise Failed(f"the expected picture has no pixel of colour {colour}")
    channel = max(range(3), key=lambda c: colour[c])

    def looks_like(pixel):  # the colour, possibly blended with black
        return pixel[channel] >= 50 and all(pixel[c] * 255 <= pixel[channel] * (colour[c] + 40)
                                            for c in range(3) if c != channel)

    def check(shot):
        left, top, w, h = picture_rect(shot.width, shot.height)
        want = (left + min(x for x, _ in spots) * w / expected.width,
                top + min(y for _, y in spots) * h / expected.height,
                left + (max(x for x, _ in spots) + 1) * w / expected.width,
                top + (max(y for _, y in spots) + 1) * h / expected.height)
        found = [(x, y) for y in range(shot.height) for x in range(shot.width)
                 if looks_like(shot.at(x, y))]
        if not found:
            return f"no pixel of colour {colour} in the window"
        got = (min(x for x, _ in found), min(y for _, y in found),
               max(x for x, _ in found) + 1, max(y for _, y in found) + 1)
        if any(abs(a - b) > 2 for a, b in zip(got, want)):
            return f"colour {colour} spans {got} in the window, not {tuple(round(v) for v in want)}"
        return None
    return check


def letterbox_is_black(shot):
    """The bars beside or above and below the 4:3 picture, where there are any, are black."""
    left, top, w, h = picture_rect(shot.width, shot.height)
    probes = []
    if left >= 2:
        probes += [(left // 2, shot.height // 2), ((shot.width + left + w) // 2, shot.height // 2)]
    if top >= 2:
        probes += [(shot.width // 2, top // 2), (shot.width // 2, (shot.height + top + h) // 2)]
    return all(close(shot.at(x, y), BLACK) for x, y in probes)
