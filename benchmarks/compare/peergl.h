/* What the frame peers share (peer_sky.c, peer_text.c): the engine's window set-up, its
 * texture loader's work for one TGA, the text state of its font step with the FPS line's
 * text, and the frame loop's clear, camera, flush and swap. */
#ifndef PEERGL_H
#define PEERGL_H

#define GL_GLEXT_PROTOTYPES
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* An uncompressed 24-bit TGA as red, green, blue rows in file order. */
static unsigned char *ReadTga(const char *Path, int *Width, int *Height)
{
    FILE *file = fopen(Path, "rb");
    unsigned char header[18];
    if (!file || fread(header, 1, 18, file) != 18 || header[2] != 2 || header[16] != 24)
    {
        fprintf(stderr, "peer: %s is no 24-bit TGA\n", Path);
        exit(1);
    }
    *Width = header[12] | header[13] << 8;
    *Height = header[14] | header[15] << 8;
    fseek(file, 18 + header[0], SEEK_SET);
    const size_t size = (size_t)*Width * *Height * 3;
    unsigned char *pixels = malloc(size);
    if (fread(pixels, 1, size, file) != size)
        exit(1);
    fclose(file);
    for (size_t i = 0; i < size; i += 3)
    {
        const unsigned char blue = pixels[i];
        pixels[i] = pixels[i + 2];
        pixels[i + 2] = blue;
    }
    return pixels;
}

/* The engine's texture loader: compressed internal format, built mipmaps, driver mipmap
 * generation, strongest anisotropy, the compressed read-back. */
static GLuint LoadTexture(const char *Folder, const char *Name)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.tga", Folder, Name);
    int width, height;
    unsigned char *pixels = ReadTga(path, &width, &height);
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_COMPRESSED_RGB_ARB, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    free(pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    GLint anisotropy = 0;
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    GLint compressed = 0, format = 0, size = 0, levelWidth = 0, levelHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &compressed);
    if (compressed == GL_TRUE)
    {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &levelHeight);
        void *blocks = malloc((size_t)size);
        glGetCompressedTexImageARB(GL_TEXTURE_2D, 0, blocks);
        glCompressedTexImage2DARB(GL_TEXTURE_2D, 0, (GLenum)format, levelWidth, levelHeight, 0, size, blocks);
        free(blocks);
    }
    return texture;
}

/* The engine's window: double buffer, depth bits = colour bits, its start-up GL state. */
static int OpenPeerWindow(int Width, int Height)
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 0;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 32);
    if (!SDL_SetVideoMode(Width, Height, 32, SDL_OPENGL))
        return 0;
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return 1;
}

/* True until SDL reports a quit (SIGTERM included). */
static int PeerRunning(void)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT)
            return 0;
    return 1;
}

/* The frame's start: clear, then the engine's built-in camera: 45 degrees, clipped at 1
 * and 20000, at the origin. */
static void BeginPeerFrame(int Width, int Height)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, Width, Height);
    gluPerspective(45.0, (double)Width / Height, 1.0, 20000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

static void EndPeerFrame(void)
{
    glFlush();
    SDL_GL_SwapBuffers();
}

/* The FPS line's text, counted as the engine counts it: the frames since the last change,
 * changed once more than a second has passed. */
static const char *FpsText(void)
{
    static char text[64] = "";
    static Uint32 lastUpdate = 0;
    static int frames = 0;
    ++frames;
    const Uint32 now = SDL_GetTicks();
    if (now - lastUpdate > 1000)
    {
        lastUpdate = now;
        snprintf(text, sizeof text, "Frames Per Second: %d Face: %d", frames, 0);
        frames = 0;
    }
    return text;
}

/* The font step's state: additive blending, alpha above 0, 2D texturing with the glyph
 * sheet, no depth test or lighting, a one-unit-a-pixel view from the bottom left, the
 * FPS line's green and its position. EndText undoes it. */
static void BeginText(GLuint FontTexture, int Width, int Height)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, Width, 0, Height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, FontTexture);
    glPushMatrix();
    glTranslated(20, Height - 50, 0.0);
}

static void EndText(void)
{
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

#endif
