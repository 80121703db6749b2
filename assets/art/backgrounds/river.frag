<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M 0 {{HORIZON}} L 0 70 Q 40 60 90 80 L 110 {{HORIZON}} Z" fill="#5fb84a"/>
<path d="M 230 {{HORIZON}} L 250 78 Q 290 62 320 66 L 320 {{HORIZON}} Z" fill="#5fb84a"/>
<path d="M 0 {{HORIZON}} L 0 86 Q 50 80 110 {{HORIZON}} Z" fill="#7ed06a"/>
</g>
