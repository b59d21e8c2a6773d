B/* queue.h - a fixed-size ring buffer of integers. */
#ifndef QUEUE_H
#define QUEUE_H

#define QUEUE_CAPACITY 16
#define QUEUE_NEXT(i) (((i) + 1) % QUEUE_CAPACITY)

typedef struct queue {
    int items[QUEUE_CAPACITY];
    int head;
    int tail;
} queue_t;

void queue_init(queue_t *q);
int queue_push(queue_t *q, int value);
int queue_pop(queue_t *q, int *value);

#endif /* QUEUE_H */
